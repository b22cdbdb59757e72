#pragma once
// Raised by an action that finds, before it has changed anything, that there is nothing it
// can do: an arrow handle whose reference, read from a game file, names no arrow. The
// history then keeps no entry and reports nothing; on Undo and Redo it is an error like any
// other (error 91).
#include "platform/runtime/RuntimeError.h"

class CActionDeclined final : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};
