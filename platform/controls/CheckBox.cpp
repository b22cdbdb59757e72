/*
 * Wraps a QCheckBox whose checked state is the value; Box gets it back from the widget the base
 * class names, in the bold dialog caption font.
 */
#include "platform/controls/CheckBox.h"

#include <QCheckBox>

namespace {

QCheckBox& Box(const DialogControl& control)
{
    return static_cast<QCheckBox&>(*control.Widget());
}

} // namespace

CheckBox::CheckBox(QWidget* parent, const std::string& caption)
    : DialogControl(new QCheckBox(QString::fromStdString(caption), parent))
{
    SetFont("MS Sans Serif", 8.25, true);
}

bool CheckBox::Value() const
{
    return Box(*this).isChecked();
}

void CheckBox::SetValue(bool checked)
{
    Box(*this).setChecked(checked);
}
