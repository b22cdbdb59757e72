/*
 * Supplies the constants of the chess module: one Action command, a thirteen-row token table of
 * twelve pieces and one arrow, and the CBuiltInGameInfo that CChessGame::Info returns.
 */
#include "builtin/CChessGame.h"

#include <array>

namespace {

// Only ClearArrows is offered; kInfo's Actions span is formed from this array, so it must be
// defined first.
constexpr std::array kActions{BuiltInAction::ClearArrows};

// Saved games store each unit's token by its row number: rows may only be added at the end.
constexpr std::array<CBuiltInTokenRow, 13> kTokens{{
    {"CEmptyToken", "QXCWHPWN", "White", "Pawn", "qxc_wh_pwn.gif", "qxc_wh_pwn_drag.gif", ""},
    {"CEmptyToken", "QXCWHROO", "White", "Rook", "qxc_wh_roo.gif", "qxc_wh_roo_drag.gif", ""},
    {"CEmptyToken", "QXCWHKNT", "White", "Knight", "qxc_wh_knt.gif", "qxc_wh_knt_drag.gif", ""},
    {"CEmptyToken", "QXCWHBSH", "White", "Bishop", "qxc_wh_bsh.gif", "qxc_wh_bsh_drag.gif", ""},
    {"CEmptyToken", "QXCWHQUE", "White", "Queen", "qxc_wh_que.gif", "qxc_wh_que_drag.gif", ""},
    {"CEmptyToken", "QXCWHKNG", "White", "King", "qxc_wh_kng.gif", "qxc_wh_kng_drag.gif", ""},
    {"CEmptyToken", "QXCBLPWN", "Black", "Pawn", "qxc_bl_pwn.gif", "qxc_bl_pwn_drag.gif", ""},
    {"CEmptyToken", "QXCBLROO", "Black", "Rook", "qxc_bl_roo.gif", "qxc_bl_roo_drag.gif", ""},
    {"CEmptyToken", "QXCBLKNT", "Black", "Knight", "qxc_bl_knt.gif", "qxc_bl_knt_drag.gif", ""},
    {"CEmptyToken", "QXCBLBSH", "Black", "Bishop", "qxc_bl_bsh.gif", "qxc_bl_bsh_drag.gif", ""},
    {"CEmptyToken", "QXCBLQUE", "Black", "Queen", "qxc_bl_que.gif", "qxc_bl_que_drag.gif", ""},
    {"CEmptyToken", "QXCBLKNG", "Black", "King", "qxc_bl_kng.gif", "qxc_bl_kng_drag.gif", ""},
    {"CArrowToken", "QXCBLUARR", "Misc", "Move", "qxc_arr_blu.bmp", "qxc_arr_blu_drag.bmp", "qxc_arr_blu_dot.bmp",
     16711680},
}};

// No chess row sets a region, so each piece answers the mouse over its whole 30 by 46 picture.
// UnitRows of 0 reports all thirteen rows as "Loading Piece ". New Game reads the member
// "untitled.zcm". The arrow's 16711680 is 0xFF0000, which, with red in the low byte, puts the
// whole value in blue.
constexpr CBuiltInGameInfo kInfo{
    .Caption = "Zentavo Chess",
    .Id = "qxm_chess_by_quenmark_v1",
    .ModuleFile = "qxcv1a.qxm",
    .OldId = "QXC",
    .FileExtension = "zcm",
    .FileCaption = "Zentavo Chess Files",
    .ModulePicture = "qxc_game.gif",
    .MapPicture = "qxc_board.gif",
    .UnitWidth = 30,
    .UnitHeight = 46,
    .MaskColor = 12632256, // C0C0C0 hex
    .ActivationText = "Loading the 'Zentavo Chess' Module...",
    .MapStatusText = "Loading the Board...",
    .UnitRows = 0,
    .Actions = kActions,
    .Tokens = kTokens,
};

} // namespace

const CBuiltInGameInfo& CChessGame::Info()
{
    // kInfo is a namespace-scope constant, so the reference that CBuiltInGame keeps stays valid
    // for the whole run.
    return kInfo;
}
