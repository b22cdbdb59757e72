#include "platform/controls/Label.h"

#include "platform/geometry/Twips.h"
#include "platform/text/ElidedText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

// Cuts the caption again when the label's box or font changes: a caption set before the
// label took its place, or before its window first showed, is then shown as the box holds it.
class Label::BoxWatch final : public QObject {
public:
    explicit BoxWatch(Label& label) : label_(label) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
            label_.Apply();
        }
        return false;
    }

private:
    Label& label_;
};

Label::Label(QLabel* label)
    : DialogControl(label), label_(label), caption_(label->text().toStdString()),
      boxWatch_(std::make_unique<BoxWatch>(*this))
{
    label_->installEventFilter(boxWatch_.get());
    Apply();
}

// The watch leaves the label's filters as it goes.
Label::~Label() = default;

std::string Label::Caption() const
{
    return caption_;
}

void Label::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Apply();
}

void Label::SetBuddy(const DialogControl& control)
{
    label_->setBuddy(control.Widget());
    Apply();
}

int Label::WholeWidth() const
{
    // A pixel to spare for a left edge that falls between two pixels.
    return Twips::FromPixels(QFontMetrics(label_->font()).horizontalAdvance(QString::fromStdString(Unmarked())) + 1);
}

std::string Label::Unmarked() const
{
    std::string shown;
    for (std::size_t i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == '&' && i + 1 < caption_.size()) {
            ++i; // "&&" stands for one ampersand, "&x" for x, unmarked
        }
        shown += caption_[i];
    }
    return shown;
}

void Label::Apply()
{
    // The box is measured against what it shows, which holds no access marks.
    const std::string unmarked = Unmarked();
    const QString shown = Shown(unmarked);
    if (label_->buddy() == nullptr) {
        label_->setText(shown);
    } else if (shown == QString::fromStdString(unmarked)) {
        label_->setText(QString::fromStdString(caption_)); // Qt reads the access key itself
    } else {
        label_->setText(QString(shown).replace(QChar('&'), QStringLiteral("&&"))); // cut: no access key
    }
}

QString Label::Shown(const std::string& text) const
{
    // As many lines as the label is high, at least one; a longer text is cut.
    const int lines = std::max(label_->height() / std::max(QFontMetrics(label_->font()).lineSpacing(), 1), 1);
    return ElidedText::InBox(text, label_->font(), label_->width(), lines);
}

void Label::Repaint()
{
    label_->repaint();
}
