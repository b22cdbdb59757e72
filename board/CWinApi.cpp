/*
 * Each scroll helper is one scroll of the given window, vertical or horizontal, by a line or a
 * page, with forward being down or right. The digit keys are read from the keyboard state the
 * object holds.
 */
#include "board/CWinApi.h"

#include "platform/KeyboardState.h"
#include "platform/Scroller.h"

CWinApi::CWinApi(std::shared_ptr<const KeyboardState> keyboard) : keyboard_(std::move(keyboard))
{
}

void CWinApi::WndScrollDown(Scroller& window) const
{
    window.Scroll(ScrollBarAxis::Vertical, ScrollStep::LineForward);
}

void CWinApi::WndScrollDownLarge(Scroller& window) const
{
    window.Scroll(ScrollBarAxis::Vertical, ScrollStep::PageForward);
}

void CWinApi::WndScrollUp(Scroller& window) const
{
    window.Scroll(ScrollBarAxis::Vertical, ScrollStep::LineBack);
}

void CWinApi::WndScrollUpLarge(Scroller& window) const
{
    window.Scroll(ScrollBarAxis::Vertical, ScrollStep::PageBack);
}

void CWinApi::WndScrollLeft(Scroller& window) const
{
    window.Scroll(ScrollBarAxis::Horizontal, ScrollStep::LineBack);
}

void CWinApi::WndScrollLeftLarge(Scroller& window) const
{
    window.Scroll(ScrollBarAxis::Horizontal, ScrollStep::PageBack);
}

void CWinApi::WndScrollRight(Scroller& window) const
{
    window.Scroll(ScrollBarAxis::Horizontal, ScrollStep::LineForward);
}

void CWinApi::WndScrollRightLarge(Scroller& window) const
{
    window.Scroll(ScrollBarAxis::Horizontal, ScrollStep::PageForward);
}

int CWinApi::GetPressedNumeric() const
{
    // Tried 1 to 9 and then 0 (result 10, and 10 % 10 = 0), so the first held digit found is the
    // smallest, and 0 answers only when no other is held.
    for (int result = 1; result <= 10; ++result) {
        const int digit = result % 10;
        if (keyboard_->DigitDown(digit) || keyboard_->KeypadDown(digit)) {
            return result;
        }
    }
    return 0;
}
