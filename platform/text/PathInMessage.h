#pragma once
// A path, or a file's name, as a message names it: whole when it fits a line of a message
// box, else cut in its middle with an ellipsis to one line that the box never breaks, so that
// however long the path is the words around it, which tell the user what happened and what
// to do, always show.
#include <string>
#include <string_view>
#include <vector>

std::string PathInMessage(std::string_view path);
// The text (a failure's description) with every place where it holds one of the paths as it
// stands shown as above; a path that fits shows as one word that the box never breaks at a
// "/" (one that is no UTF-8 keeps its bytes).
std::string PathsInMessage(std::string text, const std::vector<std::string>& paths);
