/*
 * Wraps a push button that it does not own; Caption and Click pass straight to Qt.
 */
#include "platform/controls/CommandButton.h"

#include <QPushButton>

CommandButton::CommandButton(QPushButton* button) : DialogControl(button), button_(button)
{
}

std::string CommandButton::Caption() const
{
    return button_->text().toStdString();
}

void CommandButton::Click()
{
    button_->click();
}
