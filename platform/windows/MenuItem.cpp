/*
 * Each setter stores the new value and calls the change handler only when the value differs, so
 * setting the same caption or state again leaves the bound action untouched.
 */
#include "platform/windows/MenuItem.h"

void MenuItem::SetCaption(const std::string& caption)
{
    if (caption_ != caption) {
        caption_ = caption;
        Changed();
    }
}

void MenuItem::SetVisible(bool visible)
{
    if (visible_ != visible) {
        visible_ = visible;
        Changed();
    }
}

void MenuItem::SetEnabled(bool enabled)
{
    if (enabled_ != enabled) {
        enabled_ = enabled;
        Changed();
    }
}

void MenuItem::SetChecked(bool checked)
{
    if (checked_ != checked) {
        checked_ = checked;
        Changed();
    }
}

void MenuItem::Click()
{
    // The visible and enabled test here also covers callers other than the menu.
    if (visible_ && enabled_ && clickHandler_) {
        clickHandler_();
    }
}

void MenuItem::Open()
{
    if (openHandler_) {
        openHandler_();
    }
}

void MenuItem::Changed()
{
    if (changeHandler_) {
        changeHandler_();
    }
}
