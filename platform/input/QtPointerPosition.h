#pragma once
// The mouse pointer's place on the screen, through Qt.
#include "platform/input/PointerPosition.h"

class QtPointerPosition final : public PointerPosition {
public:
    ScreenPoint Get() const override;
    void Set(ScreenPoint point) override;
};
