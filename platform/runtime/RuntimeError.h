#pragma once
// The one run-time error of the program: a number, the raising member as "Class.Member"
// and a description, as every layer reports failures to its callers.
#include "platform/runtime/Errors.h"

#include <stdexcept>
#include <string>
#include <vector>

class RuntimeError : public std::runtime_error {
public:
    // The description is the kind's text, followed by ": " and the detail when there is one.
    RuntimeError(const ErrorKind& kind, std::string source, const std::string& detail = "");
    // The same, naming paths that the detail holds as they stand: the window that shows the
    // description shows them as messages show paths.
    RuntimeError(const ErrorKind& kind, std::string source, const std::string& detail, std::vector<std::string> paths);

    int Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& Description() const noexcept { return description_; }
    const std::vector<std::string>& Paths() const noexcept { return paths_; }

private:
    RuntimeError(int number, std::string source, std::string description);

    int number_;
    std::string source_;
    std::string description_;
    std::vector<std::string> paths_;
};
