/*
 * Builds the standard message as "source: description (number)", for example "ImageListArray.Item:
 * Control array element does not exist (340)".
 */
#include "platform/RuntimeError.h"

RuntimeError::RuntimeError(int number, std::string source, std::string description)
    : std::runtime_error(source + ": " + description + " (" + std::to_string(number) + ")"),
      number_(number), source_(std::move(source)), description_(std::move(description))
{
}
