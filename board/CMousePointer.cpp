/*
 * Passes the actions' wait and default pointer requests to the shared screen pointer.
 */
#include "board/CMousePointer.h"

#include "platform/ScreenPointer.h"

void CMousePointer::ShowWaitPointer()
{
    screen_->SetMousePointer(ScreenPointer::kHourglass);
}

void CMousePointer::ShowDefaultPointer()
{
    screen_->SetMousePointer(ScreenPointer::kDefault);
}
