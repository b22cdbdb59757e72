#pragma once
// A user's command that the program will not carry out (it would pass a limit), stopped
// before it changed anything, or once it had taken back what it changed. It is no failure:
// the user is told its words alone, as a notice (EventEntry).
#include "platform/RuntimeError.h"

#include <string>

class Refusal : public RuntimeError {
public:
    // The words are whole sentences, as the user reads them.
    Refusal(const ErrorKind& kind, std::string source, const std::string& words)
        : RuntimeError(kind, std::move(source), words), words_(words)
    {
    }

    const std::string& Words() const noexcept { return words_; }

private:
    std::string words_;
};
