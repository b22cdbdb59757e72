#pragma once
// Raised (as error 481, like a damaged picture) for a whole picture whose decoding would cost
// more than its use allows, so that the player can be told it is too large rather than damaged.
#include "platform/runtime/RuntimeError.h"

class PictureTooCostly final : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};
