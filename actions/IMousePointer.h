#pragma once
// The application-wide mouse pointer, as far as the actions change it: the wait pointer
// during a long edit, then the default one. The main window implements it; tests give a
// fake.
class IMousePointer {
public:
    virtual ~IMousePointer() = default;
    virtual void ShowWaitPointer() = 0;
    virtual void ShowDefaultPointer() = 0;
};
