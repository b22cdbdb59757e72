#pragma once
// A top-level window as the owner of the dialogs and message boxes shown over it. It names
// the window without holding it; an empty handle means no owner.
class QWidget;

struct WindowHandle {
    QWidget* widget = nullptr;
};
