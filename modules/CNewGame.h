#pragma once
// A new game as File > New Game starts it when a module stores no starting game of its
// own: "Untitled", one map group with one empty map "Initial_Setup", both active.
#include <memory>

class CGame;

class CNewGame {
public:
    static std::shared_ptr<CGame> Create();
};
