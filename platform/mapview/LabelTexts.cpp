/*
 * Caches the laid-out text of each caption for the current font. SetFont takes the font's line
 * height and empties the cache; Of returns a kept layout or lays the caption out, cutting it to
 * the screen first.
 */
#include "platform/mapview/LabelTexts.h"

#include "platform/text/ElidedText.h"
#include "platform/text/WindowsFont.h"

#include <QFontMetrics>
#include <QTransform>

LabelTexts::LabelTexts()
{
    SetFont(WindowsFont("Arial", 9, true));
}

void LabelTexts::SetFont(const QFont& font)
{
    font_ = font;
    lineHeight_ = QFontMetrics(font_).height();
    laid_.clear();
}

LabelTexts::Laid LabelTexts::Of(const std::string& caption)
{
    // A caption over 256 bytes is laid out at every call and never kept.
    if (caption.size() > kLongestKept) {
        return LaidOut(caption);
    }
    if (const auto found = laid_.find(caption); found != laid_.end()) {
        return found->second;
    }
    // The cache is emptied whole when full, so it never holds more than 4096 captions.
    if (laid_.size() >= kMostTexts) {
        laid_.clear();
    }
    return laid_.emplace(caption, LaidOut(caption)).first->second;
}

LabelTexts::Laid LabelTexts::LaidOut(const std::string& caption) const
{
    // A label is never wider than the screen, however long its text.
    Laid laid{QStaticText(ElidedText::OnScreen(caption, font_)), 0};
    laid.text.setTextFormat(Qt::PlainText);
    laid.text.setPerformanceHint(QStaticText::AggressiveCaching);
    // An empty text keeps width 0 and is not prepared.
    if (!laid.text.text().isEmpty()) {
        laid.text.prepare(QTransform(), font_);
        laid.width = QFontMetrics(font_).horizontalAdvance(laid.text.text());
    }
    return laid;
}
