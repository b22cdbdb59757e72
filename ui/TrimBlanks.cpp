/*
 * Cuts leading and trailing spaces only; an all-space or empty text becomes empty.
 */
#include "ui/TrimBlanks.h"

std::string TrimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
