#pragma once
// A push button on a dialog. The dialog window wires the OK and Cancel roles; other buttons
// call their own handler.
#include "platform/controls/DialogControl.h"

#include <functional>
#include <string>

class QPushButton;

class CommandButton final : public DialogControl {
public:
    explicit CommandButton(QPushButton* button);

    std::string Caption() const;
    // Presses the button as a click would; a disabled button does nothing.
    void Click();

private:
    QPushButton* button_;
};
