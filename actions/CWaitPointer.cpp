#include "actions/CWaitPointer.h"

#include "actions/IMousePointer.h"

CWaitPointer::CWaitPointer(std::shared_ptr<IMousePointer> pointer) : pointer_(std::move(pointer))
{
    if (pointer_) {
        pointer_->ShowWaitPointer();
    }
}

CWaitPointer::~CWaitPointer()
{
    if (!pointer_) {
        return;
    }
    try {
        pointer_->ShowDefaultPointer();
    } catch (...) {
        // A pointer that cannot be set back is no reason to stop the program.
    }
}
