#pragma once
// A user's command that the program will not carry out (it would pass a limit), stopped
// before it changed anything, or once it had taken back what it changed. It is no failure:
// the user is told its words alone, as a notice (EventEntry).
#include "platform/runtime/RuntimeError.h"

#include <string>
#include <string_view>

class Refusal : public RuntimeError {
public:
    // The words are whole sentences, as the user reads them.
    Refusal(const ErrorKind& kind, std::string source, const std::string& words)
        : RuntimeError(kind, std::move(source), words), wordsStart_(Description().size() - words.size())
    {
    }

    // The words, kept once: they end the description, after the kind's text.
    std::string_view Words() const noexcept { return std::string_view(Description()).substr(wordsStart_); }

private:
    std::size_t wordsStart_;
};
