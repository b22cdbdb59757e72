/*
 * Builds what() as "source: description (number)"; the kind constructors form the description
 * through ErrorDescription.
 */
#include "platform/runtime/RuntimeError.h"

#include "platform/runtime/ErrorDetail.h"

RuntimeError::RuntimeError(const ErrorKind& kind, std::string source, const std::string& detail)
    : RuntimeError(kind.Number, std::move(source), ErrorDescription(kind, detail))
{
}

RuntimeError::RuntimeError(const ErrorKind& kind, std::string source, const std::string& detail,
                           std::vector<std::string> paths)
    : RuntimeError(kind, std::move(source), detail)
{
    // A delegating constructor initialises nothing else, so the paths are set in its body.
    paths_ = std::move(paths);
}

// With source "List.Add" and Overflow without detail, what() reads "List.Add: Overflow (6)".
RuntimeError::RuntimeError(int number, std::string source, std::string description)
    : std::runtime_error(source + ": " + description + " (" + std::to_string(number) + ")"), number_(number),
      source_(std::move(source)), description_(std::move(description))
{
}
