/*
 * Supplies the constants of the TESSARO module: the ClearArrows command, an eleven-row token table
 * of six army rows and five arrows, and the CBuiltInGameInfo that CTessaroGame::Info returns.
 */
#include "builtin/CTessaroGame.h"

#include <array>

namespace {

constexpr std::array kActions{BuiltInAction::ClearArrows};

// Saved games store each unit's token by its row number: rows may only be added at the end.
constexpr std::array<CBuiltInTokenRow, 11> kTokens{{
    // clang-format off
    {"CEmptyToken", "TSXUNIINF", "Union", "Infantry", "tsx_union_inf.bmp", "tsx_union_inf_drag.bmp", "", std::nullopt, 35, 55},
    {"CEmptyToken", "TSXUNICAV", "Union", "Cavalry", "tsx_union_cav.bmp", "tsx_union_cav_drag.bmp", "", std::nullopt, 55, 55},
    {"CEmptyToken", "TSXUNIART", "Union", "Artillery", "tsx_union_art.bmp", "tsx_union_art_drag.bmp", "", std::nullopt, 55, 55},
    {"CEmptyToken", "TSXCONINF", "Confederate", "Infantry", "tsx_conf_inf.bmp", "tsx_conf_inf_drag.bmp", "", std::nullopt, 35, 55},
    {"CEmptyToken", "TSXCONCAV", "Confederate", "Cavalry", "tsx_conf_cav.bmp", "tsx_conf_cav_drag.bmp", "", std::nullopt, 55, 55},
    {"CEmptyToken", "TSXCONART", "Confederate", "Artillery", "tsx_conf_art.bmp", "tsx_conf_art_drag.bmp", "", std::nullopt, 55, 55},
    {"CArrowToken", "TSXMOVE", "Misc", "Move", "tsx_move.bmp", "tsx_arrow_drag.bmp", "tsx_move_dot.bmp", 49152, 20, 20},
    {"CArrowToken", "TSXATTACK", "Misc", "Attack", "tsx_attack.bmp", "tsx_arrow_drag.bmp", "tsx_attack_dot.bmp", 255, 20, 20},
    {"CArrowToken", "TSXSUPPORT", "Misc", "Support", "tsx_support.bmp", "tsx_arrow_drag.bmp", "tsx_support_dot.bmp", 128, 20, 20},
    {"CArrowToken", "TSXADVANCE", "Misc", "Advance", "tsx_advance.bmp", "tsx_arrow_drag.bmp", "tsx_advance_dot.bmp", 8388736, 20, 20},
    {"CArrowToken", "TSXRETREAT", "Misc", "Retreat", "tsx_retreat.bmp", "tsx_arrow_drag.bmp", "tsx_retreat_dot.bmp", 65535, 20, 20},
    // clang-format on
}};

// Every row sets a click region inside the 65 by 65 unit picture. A 35 by 55 infantry region
// leaves 30 pixels of width and 10 of height outside it, shared between the sides. A 20 by 20
// arrow region leaves 45 pixels each way. UnitRows of 6 reports the army rows as "Loading Unit "
// and the five arrows, which share one drag picture, as "Loading Piece ".
constexpr CBuiltInGameInfo kInfo{
    .Caption = "TESSARO - Civil War Battle Game",
    .Id = "qxm_tessaro_by_kolt_v1",
    .ModuleFile = "tsxv1.qxm",
    .OldId = "TSX",
    .FileExtension = "tqm",
    .FileCaption = "TESSARO Map Files",
    .ModulePicture = "tsx_game.bmp",
    .MapPicture = "tsx_map.bmp",
    .UnitWidth = 65,
    .UnitHeight = 65,
    .MaskColor = 16711935, // FF00FF hex
    .ActivationText = "Loading the 'TESSARO' Module...",
    .MapStatusText = "Loading the Board...",
    .UnitRows = 6,
    .Actions = kActions,
    .Tokens = kTokens,
};

} // namespace

const CBuiltInGameInfo& CTessaroGame::Info()
{
    // kInfo lives for the whole run, so the returned reference stays valid wherever CBuiltInGame
    // keeps it.
    return kInfo;
}
