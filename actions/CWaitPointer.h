#pragma once
// Shows the wait pointer on the application-wide pointer for as long as it lives and the
// default pointer after, also when the work in between fails. Without a pointer it does
// nothing.
#include <memory>

class ScreenPointer;

class CWaitPointer {
public:
    explicit CWaitPointer(std::shared_ptr<ScreenPointer> pointer);
    ~CWaitPointer();
    CWaitPointer(const CWaitPointer&) = delete;
    CWaitPointer& operator=(const CWaitPointer&) = delete;

private:
    std::shared_ptr<ScreenPointer> pointer_;
};
