#pragma once
// Raised (as error 481, like a damaged picture) for a whole picture of a kind or variant the
// program does not decode, so that the player and the module's author are told it is of a
// kind the program does not read rather than damaged.
#include "platform/runtime/RuntimeError.h"

class PictureKindNotRead final : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};
