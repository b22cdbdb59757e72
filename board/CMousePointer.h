#pragma once
// The wait pointer of the actions, shown on the program's one application-wide pointer,
// which the drag manager shares.
#include "actions/IMousePointer.h"

#include <memory>

class ScreenPointer;

class CMousePointer final : public IMousePointer {
public:
    explicit CMousePointer(std::shared_ptr<ScreenPointer> screen) : screen_(std::move(screen)) {}

    void ShowWaitPointer() override;
    void ShowDefaultPointer() override;

private:
    std::shared_ptr<ScreenPointer> screen_;
};
