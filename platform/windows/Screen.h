#pragma once
// The screens the windows are placed on, in twips.
#include "platform/geometry/Twips.h"

namespace Screen {

// The primary screen, whole, from its top left corner.
Twips::Rect Primary();
// True when some part of the rectangle lies on one of the screens now attached.
bool Shows(const Twips::Rect& area);

} // namespace Screen
