#pragma once
// The application-wide pointer through Qt: any shape but the default is an override of the
// whole application's pointer, changed in place, so that the default comes back in one step.
#include "platform/input/ScreenPointer.h"

class QtScreenPointer final : public ScreenPointer {
public:
    void SetMousePointer(int shape) override;
    void SetMouseIcon(int pictureNumber) override;

private:
    void Override() const;

    int shape_ = kDefault;
    int icon_ = 0;
};
