#include "platform/text/ElidedText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cstddef>

namespace {

const QChar kEllipsis(u'\u2026');

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Where the UTF-8 text's next characters, as many as asked for, end after the byte at
// which a character starts.
std::size_t AfterCharacters(std::string_view text, std::size_t from, std::size_t characters)
{
    for (std::size_t byte = from; byte < text.size(); ++byte) {
        if (StartsCharacter(text[byte]) && characters-- == 0) {
            return byte;
        }
    }
    return text.size();
}

// Where the UTF-8 text's characters, as many as asked for, start before the byte at which
// a character starts.
std::size_t BeforeCharacters(std::string_view text, std::size_t to, std::size_t characters)
{
    for (std::size_t byte = to; byte > 0; --byte) {
        if (StartsCharacter(text[byte - 1]) && --characters == 0) {
            return byte - 1;
        }
    }
    return 0;
}

// A character mostly takes a pixel or more: the first guess at how many fill a width.
std::size_t FirstGuess(int width)
{
    return static_cast<std::size_t>(std::max(width, 0)) + 1;
}

// A text that shows in a room holds fewer characters than this to each pixel of it; the
// rest, characters of no width, cost laying out and show nothing.
constexpr std::size_t kMostCharactersPerPixel = 16;

// How many characters to measure next, after those measured: as many again, up to the most
// a width is given.
std::size_t MoreToMeasure(std::size_t measured, int width)
{
    const std::size_t most = FirstGuess(width) * kMostCharactersPerPixel;
    return measured < most ? std::min(measured, most - measured) : 0;
}

// The first characters of the UTF-8 text, whole ones, and at least those that show in the
// width in the font: the whole text when it fits. A head of one character more than the
// width's pixels is measured first and doubled while it fits (characters of no width, such
// as joiners and marks, may fill it), up to the most characters a text that shows holds, so
// it costs about what the width shows however long the text is.
std::string_view Head(std::string_view text, const QFontMetrics& metrics, int width)
{
    std::size_t measured = FirstGuess(width);
    std::size_t end = AfterCharacters(text, 0, measured);
    for (std::size_t more = MoreToMeasure(measured, width);
         more > 0 && end < text.size() && metrics.horizontalAdvance(FromUtf8(text.substr(0, end))) <= width;
         more = MoreToMeasure(measured, width)) {
        end = AfterCharacters(text, end, more);
        measured += more;
    }
    return text.substr(0, end);
}

// The last characters of the text, as Head takes the first.
std::string_view Tail(std::string_view text, const QFontMetrics& metrics, int width)
{
    std::size_t measured = FirstGuess(width);
    std::size_t start = BeforeCharacters(text, text.size(), measured);
    for (std::size_t more = MoreToMeasure(measured, width);
         more > 0 && start > 0 && metrics.horizontalAdvance(FromUtf8(text.substr(start))) <= width;
         more = MoreToMeasure(measured, width)) {
        start = BeforeCharacters(text, start, more);
        measured += more;
    }
    return text.substr(start);
}

// The head, with an ellipsis when that is not all of the text.
QString Shortened(std::string_view text, std::string_view head)
{
    QString shown = FromUtf8(head);
    if (head.size() < text.size()) {
        shown += kEllipsis;
    }
    return shown;
}

// The size of a screen when there is none to ask.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// How many screen widths a line of a message may take before it is cut: enough for a
// sentence that names a long path, wrapped into a few lines.
constexpr int kLineScreens = 3;
// A message box widens for its longest word up to the width of a screen of this many
// pixels or less; on a wider screen up to this many pixels less than the screen, and no
// more than the widest. Its icon and margins take less than the last of these.
constexpr int kMessageSmallScreen = 1024;
constexpr int kMessageScreenRest = 480;
constexpr int kMessageWidest = 1000;
constexpr int kMessageIconAndMargins = 100;

QSize ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize(kScreenWidth, kScreenHeight);
}

int ScreenWidth()
{
    return ScreenSize().width();
}

// One line of a message: a few screen widths at most, and no word wider than the box
// holds, so that the box wraps it whole. The last word of a line that was cut already
// ends in an ellipsis, and is cut at its end.
QString MessageLine(std::string_view line, const QFont& font, int screenWidth)
{
    const QFontMetrics metrics(font);
    const QString fitted = ElidedText::Fit(line, font, kLineScreens * screenWidth);
    const int widest = ElidedText::MessageLineWidth();
    QStringList words = fitted.split(QChar(' '));
    for (qsizetype index = 0; index < words.size(); ++index) {
        QString& word = words[index];
        if (metrics.horizontalAdvance(word) > widest) {
            const bool endCut = index + 1 == words.size() && word.endsWith(kEllipsis);
            word =
                metrics.elidedText(endCut ? word.chopped(1) : word, endCut ? Qt::ElideRight : Qt::ElideMiddle, widest);
        }
    }
    return words.join(QChar(' '));
}

} // namespace

QString ElidedText::Fit(std::string_view text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    return metrics.elidedText(Shortened(text, Head(text, metrics, width)), Qt::ElideRight, std::max(width, 0));
}

QString ElidedText::FitMiddle(std::string_view text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const std::string_view head = Head(text, metrics, width);
    const std::string_view tail = head.size() < text.size() ? Tail(text, metrics, width) : std::string_view();
    // Both ends together hold the middle that is cut, unless they meet.
    const QString candidate =
        head.size() + tail.size() < text.size() ? FromUtf8(head) + kEllipsis + FromUtf8(tail) : FromUtf8(text);
    return metrics.elidedText(candidate, Qt::ElideMiddle, std::max(width, 0));
}

int ElidedText::Width(std::string_view text, const QFont& font, int most)
{
    const QFontMetrics metrics(font);
    const std::string_view head = Head(text, metrics, most);
    if (head.size() < text.size()) {
        return most;
    }
    return std::min(metrics.horizontalAdvance(FromUtf8(head)), most);
}

QString ElidedText::OnScreen(std::string_view text, const QFont& font)
{
    return Fit(text, font, ScreenWidth());
}

QString ElidedText::InBox(std::string_view text, const QFont& font, int width, int lines)
{
    if (lines <= 1) {
        return Fit(text, font, width);
    }
    // The lines of the box hold no more than one line of them all together would.
    return Shortened(text, Head(text, QFontMetrics(font), std::max(width, 0) * lines));
}

QString ElidedText::InWindow(std::string_view text, const QFont& font)
{
    const QSize screen = ScreenSize();
    const int mostLines = std::max(1, screen.height() / 2 / QFontMetrics(font).lineSpacing());
    QString shown;
    int lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        if (lines == mostLines) {
            shown += kEllipsis;
            break;
        }
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (lines > 0) {
            shown += QChar('\n');
        }
        shown += MessageLine(text.substr(start, end - start), font, screen.width());
        start = end + 1;
    }
    return shown;
}

int ElidedText::MessageLineWidth()
{
    const int screen = ScreenWidth();
    const int widest = screen <= kMessageSmallScreen ? screen : std::min(screen - kMessageScreenRest, kMessageWidest);
    return widest - kMessageIconAndMargins;
}
