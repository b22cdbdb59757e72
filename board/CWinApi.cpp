#include "board/CWinApi.h"

#include "platform/KeyboardState.h"

CWinApi::CWinApi(std::shared_ptr<const KeyboardState> keyboard) : keyboard_(std::move(keyboard)) {}

int CWinApi::GetPressedNumeric() const
{
    for (int result = 1; result <= 10; ++result) {
        const int digit = result % 10;
        if (keyboard_->DigitDown(digit) || keyboard_->KeypadDown(digit)) {
            return result;
        }
    }
    return 0;
}
