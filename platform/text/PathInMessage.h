#pragma once
// A path, or a file's name, as a message names it: whole when it fits a line of a message
// box, else cut in its middle with an ellipsis to one line that the box never breaks, so that
// however long the path is the words around it, which tell the user what happened and what
// to do, always show.
#include <string>
#include <string_view>

std::string PathInMessage(std::string_view path);
