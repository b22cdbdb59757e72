#include "platform/ElidedText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstddef>

namespace {

constexpr char16_t kEllipsis = u'\u2026';

// The first characters of the UTF-8 text, as many as can show in the width: a character
// takes at least one pixel, so no more than one more than the width's pixels. Whole
// characters only.
std::string_view Head(std::string_view text, int width)
{
    const std::size_t most = static_cast<std::size_t>(std::max(width, 0)) + 1;
    std::size_t characters = 0;
    for (std::size_t byte = 0; byte < text.size(); ++byte) {
        const auto code = static_cast<unsigned char>(text[byte]);
        if ((code & 0xC0) != 0x80 && ++characters > most) {
            return text.substr(0, byte);
        }
    }
    return text;
}

// The head of the text, with an ellipsis when that is not all of it.
QString Shortened(std::string_view text, int width)
{
    const std::string_view head = Head(text, width);
    QString shown = QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
    if (head.size() < text.size()) {
        shown += QChar(kEllipsis);
    }
    return shown;
}

// The size of a screen when there is none to ask.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// How many screen widths a line of a message may take before it is cut: enough for a
// sentence that names a long path, wrapped into a few lines.
constexpr int kLineScreens = 3;

QSize ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize(kScreenWidth, kScreenHeight);
}

int ScreenWidth()
{
    return ScreenSize().width();
}

} // namespace

QString ElidedText::Fit(std::string_view text, const QFont& font, int width)
{
    return QFontMetrics(font).elidedText(Shortened(text, width), Qt::ElideRight, std::max(width, 0));
}

int ElidedText::Width(std::string_view text, const QFont& font, int most)
{
    const std::string_view head = Head(text, most);
    if (head.size() < text.size()) {
        return most;
    }
    const int width =
        QFontMetrics(font).horizontalAdvance(QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size())));
    return std::min(width, most);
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
    return Shortened(text, std::max(width, 0) * lines);
}

QString ElidedText::InWindow(std::string_view text, const QFont& font)
{
    const QSize screen = ScreenSize();
    const int mostLines = std::max(1, screen.height() / 2 / QFontMetrics(font).lineSpacing());
    QString shown;
    int lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        if (lines == mostLines) {
            shown += QChar(kEllipsis);
            break;
        }
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (lines > 0) {
            shown += QChar('\n');
        }
        shown += Fit(text.substr(start, end - start), font, kLineScreens * screen.width());
        start = end + 1;
    }
    return shown;
}
