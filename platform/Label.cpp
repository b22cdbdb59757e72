#include "platform/Label.h"

#include <QLabel>

Label::Label(QLabel* label) : DialogControl(label), label_(label) {}

std::string Label::Caption() const
{
    return label_->text().toStdString();
}

void Label::SetCaption(const std::string& caption)
{
    label_->setText(QString::fromStdString(caption));
}

void Label::SetBuddy(const DialogControl& control)
{
    label_->setBuddy(control.Widget());
}
