#pragma once
// The label texts of a map view, cut to the screen and laid out once for each text, in the
// view's font: the units of a kind share their caption, and cutting and shaping it again for
// each of many thousand units cost more than all else of showing them. The texts share what
// they are laid out as; at most a few thousand are kept, and none of a long caption.
#include <QFont>
#include <QStaticText>

#include <cstddef>
#include <string>
#include <unordered_map>

class LabelTexts {
public:
    // A label's text as drawn, and its width in pixels.
    struct Laid {
        QStaticText text;
        int width = 0;
    };

    LabelTexts();

    const QFont& Font() const { return font_; }
    // The height of a line of the font in pixels.
    int LineHeight() const { return lineHeight_; }
    // Forgets every text laid out in the font before.
    void SetFont(const QFont& font);
    Laid Of(const std::string& caption);

private:
    static constexpr std::size_t kMostTexts = 4096;
    static constexpr std::size_t kLongestKept = 256;

    Laid LaidOut(const std::string& caption) const;

    QFont font_;
    int lineHeight_ = 0;
    std::unordered_map<std::string, Laid> laid_;
};
