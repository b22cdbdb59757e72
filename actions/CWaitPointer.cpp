#include "actions/CWaitPointer.h"

#include "platform/input/ScreenPointer.h"

CWaitPointer::CWaitPointer(std::shared_ptr<ScreenPointer> pointer) : pointer_(std::move(pointer))
{
    if (pointer_) {
        pointer_->SetMousePointer(ScreenPointer::kHourglass);
    }
}

CWaitPointer::~CWaitPointer()
{
    if (!pointer_) {
        return;
    }
    try {
        pointer_->SetMousePointer(ScreenPointer::kDefault);
    } catch (...) {
        // A pointer that cannot be set back is no reason to stop the program.
    }
}
