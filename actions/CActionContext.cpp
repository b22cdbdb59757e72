/*
 * Reaches the board window and the mouse pointer through the window holder, giving an empty
 * pointer at the first missing link.
 */
#include "actions/CActionContext.h"

#include "core/CGui.h"
#include "core/FMainMdi.h"

std::shared_ptr<FBoardMdc> CActionContext::Board() const
{
    const auto mainMdi = windows ? windows->MainMdi() : nullptr;
    return mainMdi ? mainMdi->BoardMdc() : nullptr;
}

std::shared_ptr<ScreenPointer> CActionContext::MousePointer() const
{
    return windows ? windows->MousePointer() : nullptr;
}
