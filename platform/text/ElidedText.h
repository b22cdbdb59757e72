#pragma once
// Texts as the windows show them. A text that a module or a game file brings may be
// megabytes long; where it would not fit the room it gets it is cut and ends in an
// ellipsis, and laying it out costs what that room holds, however long the text is. A
// control that shows a text keeps it whole and cuts it again each time its room changes.
#include <QString>

#include <string_view>

class QFont;

namespace ElidedText {

// The text on one line of the width in pixels, in the font: whole when it fits, else cut
// with an ellipsis.
QString Fit(std::string_view text, const QFont& font, int width);
// The same, cut in its middle: for a path or a file's name, whose both ends tell which
// file it is.
QString FitMiddle(std::string_view text, const QFont& font, int width);
// The width the text takes on one line in the font, or most when it takes more.
int Width(std::string_view text, const QFont& font, int most);
// The text on one line no wider than the primary screen, in the font: for window titles,
// menu items and tips, which have no room of their own.
QString OnScreen(std::string_view text, const QFont& font);
// The text in a box of the lines and width in pixels, wrapped at blanks as a label wraps
// it: never more characters than the box can show, with an ellipsis when cut.
QString InBox(std::string_view text, const QFont& font, int width, int lines);
// The lines of a text for a window that grows to show it, a message box: each line cut to
// a few widths of the primary screen, which the window wraps, each word wider than a line
// of the box cut in its middle, and no more lines than half the screen's height holds, the
// last of them an ellipsis when there were more.
QString InWindow(std::string_view text, const QFont& font);
// The width of the widest word that a message box on the primary screen shows whole.
int MessageLineWidth();

} // namespace ElidedText
