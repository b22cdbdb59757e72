#pragma once
// Raised by an action that meets a map come back empty from a damaged cache file (CMapLoss)
// while it brings its maps to the front, before it has changed anything. The history then
// forgets every entry, as opening a game does, and reports nothing: the game keeps the loss
// for the windows to tell.
#include "platform/runtime/RuntimeError.h"

class CMapLost final : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};
