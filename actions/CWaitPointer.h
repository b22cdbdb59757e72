#pragma once
// Shows the wait pointer for as long as it lives and the default pointer after, also when
// the work in between fails. Without a pointer service it does nothing.
#include <memory>

class IMousePointer;

class CWaitPointer {
public:
    explicit CWaitPointer(std::shared_ptr<IMousePointer> pointer);
    ~CWaitPointer();
    CWaitPointer(const CWaitPointer&) = delete;
    CWaitPointer& operator=(const CWaitPointer&) = delete;

private:
    std::shared_ptr<IMousePointer> pointer_;
};
