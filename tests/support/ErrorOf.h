#pragma once
// The number of the run-time error an action raises, 0 when it raises none.
#include "platform/runtime/RuntimeError.h"

#include <functional>

inline int ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}
