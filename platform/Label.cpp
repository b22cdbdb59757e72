/*
 * Keeps the caption as given and shows it one of two ways. With a buddy, Qt reads the access key
 * itself. Without one, Apply strips the marks, and each change of caption or buddy applies the
 * text again.
 */
#include "platform/Label.h"

#include <QLabel>

Label::Label(QLabel* label) : DialogControl(label), label_(label), caption_(label->text().toStdString())
{
    Apply();
}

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

void Label::Apply()
{
    if (label_->buddy() != nullptr) {
        label_->setText(QString::fromStdString(caption_)); // Qt reads the access key itself
        return;
    }
    std::string shown;
    for (std::size_t i = 0; i < caption_.size(); ++i) {
        // For example "Save && E&xit" shows "Save & Exit"; a lone "&" at the end stays as it is.
        if (caption_[i] == '&' && i + 1 < caption_.size()) {
            ++i; // "&&" stands for one ampersand, "&x" for x, unmarked
        }
        shown += caption_[i];
    }
    label_->setText(QString::fromStdString(shown));
}

void Label::Repaint()
{
    label_->repaint();
}
