#pragma once
// A plain, borderless container of controls: the surface of a user control, or a part of
// one that clips what it holds. Controls made on a frame are its widget's children and go
// with it; the frame of a user control goes with this object unless a container has taken
// its widget over.
#include "platform/controls/PlacedControl.h"

#include <QPointer>

#include <functional>

class Frame final : public PlacedControl {
public:
    // A frame on the parent, or, without one, the surface of a user control.
    explicit Frame(Frame* parent = nullptr);
    ~Frame() override;

    // For the surface of a user control that a container lays out: the width is the
    // control's own to choose, the height the container's.
    void SetFixedWidth(int width);
    // The frame's size changed.
    void SetResizeHandler(std::function<void()> handler);
    // The mouse wheel turned over the frame or a control on it that leaves the wheel alone:
    // rows > 0 for each whole notch towards the user, < 0 away from them.
    void SetWheelHandler(std::function<void(int rows)> handler);

private:
    class Surface;

    explicit Frame(Surface* surface);

    // Empty once a container that took the surface over has removed it.
    QPointer<Surface> surface_;
    bool userControl_;
};
