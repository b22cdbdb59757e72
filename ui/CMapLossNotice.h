#pragma once
// Tells the user of the maps that the open game has lost (their cache files were damaged
// outside the program), once the command that met the damage has stopped and the board, the
// title and the map tabs agree on the map shown. The undo history has forgotten its entries
// by then (CActionMgr): the notice only says so.
#include "model/CMapLoss.h"

#include <string>
#include <vector>

class CGame;

class CMapLossNotice {
public:
    // Tells the losses that the current game has not told yet, in one message; nothing when
    // there are none.
    static void TellUntold();
    // The message: which maps lost their pieces and arrows and why, that Undo and Redo were
    // cleared, which file still holds what, and what the player can do next.
    static std::string Text(const std::vector<CMapLoss>& losses, const CGame& game);
};
