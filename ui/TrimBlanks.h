#pragma once
// The dialogs trim the blanks that the user typed around a text, and only blanks: tabs and
// line breaks at the ends stay.
#include <string>

std::string TrimBlanks(const std::string& text);
