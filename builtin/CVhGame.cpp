/*
 * Supplies the constants of the Vornholt module: both Action commands, a 68-row token table and
 * the CBuiltInGameInfo that CVhGame::Info returns. Five powers take thirteen rows each, in the
 * same order: Flag, nine quantity units, IC, a numeric IPC row and a text Special Orders row.
 * Three Misc arrows close the table. Row order fixes each token's Index and image position, so
 * Japan's Flag is row 39 and the U.S.A.'s IPC is row 63. With red in the low byte, the arrow
 * colours 255, 65280 (0x00FF00) and 16711680 (0xFF0000) give full red, green and blue.
 */
#include "builtin/CVhGame.h"

#include <array>

namespace {

// Both commands are offered. Because kInfo's Actions span is formed from this array at compile
// time, it has to stay defined ahead of kInfo.
constexpr std::array kActions{BuiltInAction::ResetMoved, BuiltInAction::ClearArrows};

// Saved games store each unit's token by its row number: rows may only be added at the end.
constexpr std::array<CBuiltInTokenRow, 68> kTokens{{
    {"CEmptyToken", "VHARUFLG", "Russia", "Flag", "vha_ru_flg.bmp", "vha_ru_flg_drag.bmp", ""},
    {"CQuantityToken", "VHARUINF", "Russia", "Infantry", "vha_ru_inf.bmp", "vha_ru_inf_drag.bmp", ""},
    {"CQuantityToken", "VHARUARM", "Russia", "Armour", "vha_ru_arm.bmp", "vha_ru_arm_drag.bmp", ""},
    {"CQuantityToken", "VHARUAA", "Russia", "AAGun", "vha_ru_aa.bmp", "vha_ru_aa_drag.bmp", ""},
    {"CQuantityToken", "VHARUFTR", "Russia", "Fighter", "vha_ru_ftr.bmp", "vha_ru_ftr_drag.bmp", ""},
    {"CQuantityToken", "VHARUBMR", "Russia", "Bomber", "vha_ru_bmr.bmp", "vha_ru_bmr_drag.bmp", ""},
    {"CQuantityToken", "VHARUTRN", "Russia", "Transport", "vha_ru_trn.bmp", "vha_ru_trn_drag.bmp", ""},
    {"CQuantityToken", "VHARUSUB", "Russia", "Submarine", "vha_ru_sub.bmp", "vha_ru_sub_drag.bmp", ""},
    {"CQuantityToken", "VHARUCAR", "Russia", "Carrier", "vha_ru_car.bmp", "vha_ru_car_drag.bmp", ""},
    {"CQuantityToken", "VHARUBB", "Russia", "Battleship", "vha_ru_bb.bmp", "vha_ru_bb_drag.bmp", ""},
    {"CEmptyToken", "VHARUIC", "Russia", "IC", "vha_ru_ic.bmp", "vha_ru_ic_drag.bmp", ""},
    {"CNumericToken", "VHARUIPC", "Russia", "IPC", "vha_ru_ipc.bmp", "vha_ru_ipc_drag.bmp", ""},
    {"CTextToken", "VHARUORD", "Russia", "Special Orders", "vha_ru_so.bmp", "vha_ru_so_drag.bmp", ""},
    {"CEmptyToken", "VHAGEFLG", "Germany", "Flag", "vha_ge_flg.bmp", "vha_ge_flg_drag.bmp", ""},
    {"CQuantityToken", "VHAGEINF", "Germany", "Infantry", "vha_ge_inf.bmp", "vha_ge_inf_drag.bmp", ""},
    {"CQuantityToken", "VHAGEARM", "Germany", "Armour", "vha_ge_arm.bmp", "vha_ge_arm_drag.bmp", ""},
    {"CQuantityToken", "VHAGEAA", "Germany", "AAGun", "vha_ge_aa.bmp", "vha_ge_aa_drag.bmp", ""},
    {"CQuantityToken", "VHAGEFTR", "Germany", "Fighter", "vha_ge_ftr.bmp", "vha_ge_ftr_drag.bmp", ""},
    {"CQuantityToken", "VHAGEBMR", "Germany", "Bomber", "vha_ge_bmr.bmp", "vha_ge_bmr_drag.bmp", ""},
    {"CQuantityToken", "VHAGETRN", "Germany", "Transport", "vha_ge_trn.bmp", "vha_ge_trn_drag.bmp", ""},
    {"CQuantityToken", "VHAGESUB", "Germany", "Submarine", "vha_ge_sub.bmp", "vha_ge_sub_drag.bmp", ""},
    {"CQuantityToken", "VHAGECAR", "Germany", "Carrier", "vha_ge_car.bmp", "vha_ge_car_drag.bmp", ""},
    {"CQuantityToken", "VHAGEBB", "Germany", "Battleship", "vha_ge_bb.bmp", "vha_ge_bb_drag.bmp", ""},
    {"CEmptyToken", "VHAGEIC", "Germany", "IC", "vha_ge_ic.bmp", "vha_ge_ic_drag.bmp", ""},
    {"CNumericToken", "VHAGEIPC", "Germany", "IPC", "vha_ge_ipc.bmp", "vha_ge_ipc_drag.bmp", ""},
    {"CTextToken", "VHAGEORD", "Germany", "Special Orders", "vha_ge_so.bmp", "vha_ge_so_drag.bmp", ""},
    {"CEmptyToken", "VHAUKFLG", "U.K.", "Flag", "vha_uk_flg.bmp", "vha_uk_flg_drag.bmp", ""},
    {"CQuantityToken", "VHAUKINF", "U.K.", "Infantry", "vha_uk_inf.bmp", "vha_uk_inf_drag.bmp", ""},
    {"CQuantityToken", "VHAUKARM", "U.K.", "Armour", "vha_uk_arm.bmp", "vha_uk_arm_drag.bmp", ""},
    {"CQuantityToken", "VHAUKAA", "U.K.", "AAGun", "vha_uk_aa.bmp", "vha_uk_aa_drag.bmp", ""},
    {"CQuantityToken", "VHAUKFTR", "U.K.", "Fighter", "vha_uk_ftr.bmp", "vha_uk_ftr_drag.bmp", ""},
    {"CQuantityToken", "VHAUKBMR", "U.K.", "Bomber", "vha_uk_bmr.bmp", "vha_uk_bmr_drag.bmp", ""},
    {"CQuantityToken", "VHAUKTRN", "U.K.", "Transport", "vha_uk_trn.bmp", "vha_uk_trn_drag.bmp", ""},
    {"CQuantityToken", "VHAUKSUB", "U.K.", "Submarine", "vha_uk_sub.bmp", "vha_uk_sub_drag.bmp", ""},
    {"CQuantityToken", "VHAUKCAR", "U.K.", "Carrier", "vha_uk_car.bmp", "vha_uk_car_drag.bmp", ""},
    {"CQuantityToken", "VHAUKBB", "U.K.", "Battleship", "vha_uk_bb.bmp", "vha_uk_bb_drag.bmp", ""},
    {"CEmptyToken", "VHAUKIC", "U.K.", "IC", "vha_uk_ic.bmp", "vha_uk_ic_drag.bmp", ""},
    {"CNumericToken", "VHAUKIPC", "U.K.", "IPC", "vha_uk_ipc.bmp", "vha_uk_ipc_drag.bmp", ""},
    {"CTextToken", "VHAUKORD", "U.K.", "Special Orders", "vha_uk_so.bmp", "vha_uk_so_drag.bmp", ""},
    {"CEmptyToken", "VHAJPFLG", "Japan", "Flag", "vha_jp_flg.bmp", "vha_jp_flg_drag.bmp", ""},
    {"CQuantityToken", "VHAJPINF", "Japan", "Infantry", "vha_jp_inf.bmp", "vha_jp_inf_drag.bmp", ""},
    {"CQuantityToken", "VHAJPARM", "Japan", "Armour", "vha_jp_arm.bmp", "vha_jp_arm_drag.bmp", ""},
    {"CQuantityToken", "VHAJPAA", "Japan", "AAGun", "vha_jp_aa.bmp", "vha_jp_aa_drag.bmp", ""},
    {"CQuantityToken", "VHAJPFTR", "Japan", "Fighter", "vha_jp_ftr.bmp", "vha_jp_ftr_drag.bmp", ""},
    {"CQuantityToken", "VHAJPBMR", "Japan", "Bomber", "vha_jp_bmr.bmp", "vha_jp_bmr_drag.bmp", ""},
    {"CQuantityToken", "VHAJPTRN", "Japan", "Transport", "vha_jp_trn.bmp", "vha_jp_trn_drag.bmp", ""},
    {"CQuantityToken", "VHAJPSUB", "Japan", "Submarine", "vha_jp_sub.bmp", "vha_jp_sub_drag.bmp", ""},
    {"CQuantityToken", "VHAJPCAR", "Japan", "Carrier", "vha_jp_car.bmp", "vha_jp_car_drag.bmp", ""},
    {"CQuantityToken", "VHAJPBB", "Japan", "Battleship", "vha_jp_bb.bmp", "vha_jp_bb_drag.bmp", ""},
    {"CEmptyToken", "VHAJPIC", "Japan", "IC", "vha_jp_ic.bmp", "vha_jp_ic_drag.bmp", ""},
    {"CNumericToken", "VHAJPIPC", "Japan", "IPC", "vha_jp_ipc.bmp", "vha_jp_ipc_drag.bmp", ""},
    {"CTextToken", "VHAJPORD", "Japan", "Special Orders", "vha_jp_so.bmp", "vha_jp_so_drag.bmp", ""},
    {"CEmptyToken", "VHAUSFLG", "U.S.A.", "Flag", "vha_us_flg.bmp", "vha_us_flg_drag.bmp", ""},
    {"CQuantityToken", "VHAUSINF", "U.S.A.", "Infantry", "vha_us_inf.bmp", "vha_us_inf_drag.bmp", ""},
    {"CQuantityToken", "VHAUSARM", "U.S.A.", "Armour", "vha_us_arm.bmp", "vha_us_arm_drag.bmp", ""},
    {"CQuantityToken", "VHAUSAA", "U.S.A.", "AAGun", "vha_us_aa.bmp", "vha_us_aa_drag.bmp", ""},
    {"CQuantityToken", "VHAUSFTR", "U.S.A.", "Fighter", "vha_us_ftr.bmp", "vha_us_ftr_drag.bmp", ""},
    {"CQuantityToken", "VHAUSBMR", "U.S.A.", "Bomber", "vha_us_bmr.bmp", "vha_us_bmr_drag.bmp", ""},
    {"CQuantityToken", "VHAUSTRN", "U.S.A.", "Transport", "vha_us_trn.bmp", "vha_us_trn_drag.bmp", ""},
    {"CQuantityToken", "VHAUSSUB", "U.S.A.", "Submarine", "vha_us_sub.bmp", "vha_us_sub_drag.bmp", ""},
    {"CQuantityToken", "VHAUSCAR", "U.S.A.", "Carrier", "vha_us_car.bmp", "vha_us_car_drag.bmp", ""},
    {"CQuantityToken", "VHAUSBB", "U.S.A.", "Battleship", "vha_us_bb.bmp", "vha_us_bb_drag.bmp", ""},
    {"CEmptyToken", "VHAUSIC", "U.S.A.", "IC", "vha_us_ic.bmp", "vha_us_ic_drag.bmp", ""},
    {"CNumericToken", "VHAUSIPC", "U.S.A.", "IPC", "vha_us_ipc.bmp", "vha_us_ipc_drag.bmp", ""},
    {"CTextToken", "VHAUSORD", "U.S.A.", "Special Orders", "vha_us_so.bmp", "vha_us_so_drag.bmp", ""},
    {"CArrowToken", "VHAREDARR", "Misc", "Attack", "vha_arr_red.bmp", "vha_arr_red_drag.bmp", "vha_arr_red_dot.bmp",
     255},
    {"CArrowToken", "VHAGRNARR", "Misc", "SBR", "vha_arr_grn.bmp", "vha_arr_grn_drag.bmp", "vha_arr_grn_dot.bmp",
     65280},
    {"CArrowToken", "VHABLUARR", "Misc", "Move", "vha_arr_blu.bmp", "vha_arr_blu_drag.bmp", "vha_arr_blu_dot.bmp",
     16711680},
}};

// AddTo registers the module by the lower-case file name vhav2a.qxm and the legacy id VHA, and
// IsModuleFile compares a lowered file name against that same ModuleFile, so a mixed-case value
// there could never match. DefaultGame yields the member "untitled.vxa". UnitRows covers all 68
// rows, so even the arrows are reported as "Loading Unit ". No row sets a region, so each token
// answers over its whole 40 by 24 picture.
constexpr CBuiltInGameInfo kInfo{
    .Caption = "Vornholt",
    .Id = "qxm_vornholt_for_vhmc_v1",
    .ModuleFile = "vhav2a.qxm",
    .OldId = "VHA",
    .FileExtension = "vxa",
    .FileCaption = "Vornholt Map Files",
    .ModulePicture = "vha_gm.bmp",
    .MapPicture = "vha_map.jpg",
    .UnitWidth = 40,
    .UnitHeight = 24,
    .MaskColor = 12632256, // C0C0C0 hex
    .ActivationText = "Loading the 'Vornholt' Module...",
    .MapStatusText = "Loading the Map...",
    .UnitRows = 68,
    .Actions = kActions,
    .Tokens = kTokens,
};

} // namespace

// The CVhGame constructor and the Info pointer in the built-in table both come here and get the
// same object.
const CBuiltInGameInfo& CVhGame::Info()
{
    // kInfo has static storage, so the reference kept by CBuiltInGame stays valid for every
    // CVhGame.
    return kInfo;
}
