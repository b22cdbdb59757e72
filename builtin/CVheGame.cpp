/*
 * Supplies the fixed description of the Vornholt Europe module as constant data, which CVheGame
 * passes to CBuiltInGame through its constructor. kInfo gathers two actions and sixty-three token
 * rows, along with the module's file names, pictures, unit size and loading texts. Info hands out
 * that one object by reference, so every CVheGame reads the same tables. The rows come in four
 * country blocks of fifteen: a Flag, eleven unit kinds, IC, IPC and Special Orders. Three arrow
 * rows follow, and only they carry a third picture and a trailing number.
 */
#include "builtin/CVheGame.h"

#include <array>

namespace {

// Class template argument deduction makes this a std::array of two BuiltInAction values,
// ResetMoved then ClearArrows. The count comes from the initializer, so adding an action needs no
// other edit here.
constexpr std::array kActions{BuiltInAction::ResetMoved, BuiltInAction::ClearArrows};

// Saved games store each unit's token by its row number: rows may only be added at the end.
constexpr std::array<CBuiltInTokenRow, 63> kTokens{{
    {"CEmptyToken", "GEFLG", "Germany", "Flag", "vhe_ge_flg.bmp", "vhe_ge_flg_sq.bmp", ""},
    {"CQuantityToken", "GEINF", "Germany", "Infantry", "vhe_ge_inf.bmp", "vhe_ge_inf_sq.bmp", ""},
    {"CQuantityToken", "GERTL", "Germany", "Artilery", "vhe_ge_rtl.bmp", "vhe_ge_rtl_sq.bmp", ""},
    {"CQuantityToken", "GEARM", "Germany", "Armour", "vhe_ge_arm.bmp", "vhe_ge_arm_sq.bmp", ""},
    {"CQuantityToken", "GEAA", "Germany", "AAGun", "vhe_ge_aa.bmp", "vhe_ge_aa_sq.bmp", ""},
    {"CQuantityToken", "GEFTR", "Germany", "Fighter", "vhe_ge_ftr.bmp", "vhe_ge_ftr_sq.bmp", ""},
    {"CQuantityToken", "GEBMR", "Germany", "Bomber", "vhe_ge_bmr.bmp", "vhe_ge_bmr_sq.bmp", ""},
    {"CQuantityToken", "GETRN", "Germany", "Transport", "vhe_ge_trn.bmp", "vhe_ge_trn_sq.bmp", ""},
    {"CQuantityToken", "GESUB", "Germany", "Submarine", "vhe_ge_sub.bmp", "vhe_ge_sub_sq.bmp", ""},
    {"CQuantityToken", "GEDES", "Germany", "Destroyer", "vhe_ge_des.bmp", "vhe_ge_des_sq.bmp", ""},
    {"CQuantityToken", "GECAR", "Germany", "Carrier", "vhe_ge_car.bmp", "vhe_ge_car_sq.bmp", ""},
    {"CQuantityToken", "GEBB", "Germany", "Battleship", "vhe_ge_bb.bmp", "vhe_ge_bb_sq.bmp", ""},
    {"CEmptyToken", "GEIC", "Germany", "IC", "vhe_ge_ic.bmp", "vhe_ge_ic_sq.bmp", ""},
    {"CNumericToken", "GEIPC", "Germany", "IPC", "vhe_ge_ipc.bmp", "vhe_ge_ipc_sq.bmp", ""},
    {"CTextToken", "GEORD", "Germany", "Special Orders", "vhe_ge_so.bmp", "vhe_ge_so_sq.bmp", ""},
    {"CEmptyToken", "RUFLG", "Russia", "Flag", "vhe_ru_flg.bmp", "vhe_ru_flg_sq.bmp", ""},
    {"CQuantityToken", "RUINF", "Russia", "Infantry", "vhe_ru_inf.bmp", "vhe_ru_inf_sq.bmp", ""},
    {"CQuantityToken", "RURTL", "Russia", "Artilery", "vhe_ru_rtl.bmp", "vhe_ru_rtl_sq.bmp", ""},
    {"CQuantityToken", "RUARM", "Russia", "Armour", "vhe_ru_arm.bmp", "vhe_ru_arm_sq.bmp", ""},
    {"CQuantityToken", "RUAA", "Russia", "AAGun", "vhe_ru_aa.bmp", "vhe_ru_aa_sq.bmp", ""},
    {"CQuantityToken", "RUFTR", "Russia", "Fighter", "vhe_ru_ftr.bmp", "vhe_ru_ftr_sq.bmp", ""},
    {"CQuantityToken", "RUBMR", "Russia", "Bomber", "vhe_ru_bmr.bmp", "vhe_ru_bmr_sq.bmp", ""},
    {"CQuantityToken", "RUTRN", "Russia", "Transport", "vhe_ru_trn.bmp", "vhe_ru_trn_sq.bmp", ""},
    {"CQuantityToken", "RUSUB", "Russia", "Submarine", "vhe_ru_sub.bmp", "vhe_ru_sub_sq.bmp", ""},
    {"CQuantityToken", "RUDES", "Russia", "Destroyer", "vhe_ru_des.bmp", "vhe_ru_des_sq.bmp", ""},
    {"CQuantityToken", "RUCAR", "Russia", "Carrier", "vhe_ru_car.bmp", "vhe_ru_car_sq.bmp", ""},
    {"CQuantityToken", "RUBB", "Russia", "Battleship", "vhe_ru_bb.bmp", "vhe_ru_bb_sq.bmp", ""},
    {"CEmptyToken", "RUIC", "Russia", "IC", "vhe_ru_ic.bmp", "vhe_ru_ic_sq.bmp", ""},
    {"CNumericToken", "RUIPC", "Russia", "IPC", "vhe_ru_ipc.bmp", "vhe_ru_ipc_sq.bmp", ""},
    {"CTextToken", "RUORD", "Russia", "Special Orders", "vhe_ru_so.bmp", "vhe_ru_so_sq.bmp", ""},
    {"CEmptyToken", "UKFLG", "U.K.", "Flag", "vhe_uk_flg.bmp", "vhe_uk_flg_sq.bmp", ""},
    {"CQuantityToken", "UKINF", "U.K.", "Infantry", "vhe_uk_inf.bmp", "vhe_uk_inf_sq.bmp", ""},
    {"CQuantityToken", "UKRTL", "U.K.", "Artilery", "vhe_uk_rtl.bmp", "vhe_uk_rtl_sq.bmp", ""},
    {"CQuantityToken", "UKARM", "U.K.", "Armour", "vhe_uk_arm.bmp", "vhe_uk_arm_sq.bmp", ""},
    {"CQuantityToken", "UKAA", "U.K.", "AAGun", "vhe_uk_aa.bmp", "vhe_uk_aa_sq.bmp", ""},
    {"CQuantityToken", "UKFTR", "U.K.", "Fighter", "vhe_uk_ftr.bmp", "vhe_uk_ftr_sq.bmp", ""},
    {"CQuantityToken", "UKBMR", "U.K.", "Bomber", "vhe_uk_bmr.bmp", "vhe_uk_bmr_sq.bmp", ""},
    {"CQuantityToken", "UKTRN", "U.K.", "Transport", "vhe_uk_trn.bmp", "vhe_uk_trn_sq.bmp", ""},
    {"CQuantityToken", "UKSUB", "U.K.", "Submarine", "vhe_uk_sub.bmp", "vhe_uk_sub_sq.bmp", ""},
    {"CQuantityToken", "UKDES", "U.K.", "Destroyer", "vhe_uk_des.bmp", "vhe_uk_des_sq.bmp", ""},
    {"CQuantityToken", "UKCAR", "U.K.", "Carrier", "vhe_uk_car.bmp", "vhe_uk_car_sq.bmp", ""},
    {"CQuantityToken", "UKBB", "U.K.", "Battleship", "vhe_uk_bb.bmp", "vhe_uk_bb_sq.bmp", ""},
    {"CEmptyToken", "UKIC", "U.K.", "IC", "vhe_uk_ic.bmp", "vhe_uk_ic_sq.bmp", ""},
    {"CNumericToken", "UKIPC", "U.K.", "IPC", "vhe_uk_ipc.bmp", "vhe_uk_ipc_sq.bmp", ""},
    {"CTextToken", "UKORD", "U.K.", "Special Orders", "vhe_uk_so.bmp", "vhe_uk_so_sq.bmp", ""},
    {"CEmptyToken", "USFLG", "U.S.A.", "Flag", "vhe_us_flg.bmp", "vhe_us_flg_sq.bmp", ""},
    {"CQuantityToken", "USINF", "U.S.A.", "Infantry", "vhe_us_inf.bmp", "vhe_us_inf_sq.bmp", ""},
    {"CQuantityToken", "USRTL", "U.S.A.", "Artilery", "vhe_us_rtl.bmp", "vhe_us_rtl_sq.bmp", ""},
    {"CQuantityToken", "USARM", "U.S.A.", "Armour", "vhe_us_arm.bmp", "vhe_us_arm_sq.bmp", ""},
    {"CQuantityToken", "USAA", "U.S.A.", "AAGun", "vhe_us_aa.bmp", "vhe_us_aa_sq.bmp", ""},
    {"CQuantityToken", "USFTR", "U.S.A.", "Fighter", "vhe_us_ftr.bmp", "vhe_us_ftr_sq.bmp", ""},
    {"CQuantityToken", "USBMR", "U.S.A.", "Bomber", "vhe_us_bmr.bmp", "vhe_us_bmr_sq.bmp", ""},
    {"CQuantityToken", "USTRN", "U.S.A.", "Transport", "vhe_us_trn.bmp", "vhe_us_trn_sq.bmp", ""},
    {"CQuantityToken", "USSUB", "U.S.A.", "Submarine", "vhe_us_sub.bmp", "vhe_us_sub_sq.bmp", ""},
    {"CQuantityToken", "USDES", "U.S.A.", "Destroyer", "vhe_us_des.bmp", "vhe_us_des_sq.bmp", ""},
    {"CQuantityToken", "USCAR", "U.S.A.", "Carrier", "vhe_us_car.bmp", "vhe_us_car_sq.bmp", ""},
    {"CQuantityToken", "USBB", "U.S.A.", "Battleship", "vhe_us_bb.bmp", "vhe_us_bb_sq.bmp", ""},
    {"CEmptyToken", "USIC", "U.S.A.", "IC", "vhe_us_ic.bmp", "vhe_us_ic_sq.bmp", ""},
    {"CNumericToken", "USIPC", "U.S.A.", "IPC", "vhe_us_ipc.bmp", "vhe_us_ipc_sq.bmp", ""},
    {"CTextToken", "USORD", "U.S.A.", "Special Orders", "vhe_us_so.bmp", "vhe_us_so_sq.bmp", ""},
    {"CArrowToken", "REDARR", "Misc", "Attack", "vhe_arr_red.bmp", "vhe_arr_red_sq.bmp", "vhe_arr_red_dot.bmp", 255},
    {"CArrowToken", "GRNARR", "Misc", "SBR", "vhe_arr_grn.bmp", "vhe_arr_grn_sq.bmp", "vhe_arr_grn_dot.bmp", 65280},
    {"CArrowToken", "BLUARR", "Misc", "Move", "vhe_arr_blu.bmp", "vhe_arr_blu_sq.bmp", "vhe_arr_blu_dot.bmp", 16711680},
}};

// Designated initializers must follow the order in which CBuiltInGameInfo declares its fields, or
// the build fails. UnitRows states 63, the same count as the declared length of kTokens: Germany,
// Russia, the U.K. and the U.S.A. give 4 × 15 = 60 rows, plus 3 arrows. Appending a token row
// means raising both numbers; the compiler rejects more row initializers than the array's length.
// MaskColor and the 40 × 24 unit size are shared with the Pacific module.
constexpr CBuiltInGameInfo kInfo{
    .Caption = "Vornholt Europe",
    .Id = "qxm_vornholt_europe_for_vhemc_v1",
    .ModuleFile = "vhev1.qxm",
    .OldId = "VHE",
    .FileExtension = "vxe",
    .FileCaption = "Vornholt Europe Map Files",
    .ModulePicture = "vhe_gm.bmp",
    .MapPicture = "vhe_map.jpg",
    .UnitWidth = 40,
    .UnitHeight = 24,
    .MaskColor = 12632256, // C0C0C0 hex
    .ActivationText = "Loading the 'Vornholt Europe' Module...",
    .MapStatusText = "Loading the Map...",
    .UnitRows = 63,
    .Actions = kActions,
    .Tokens = kTokens,
};

} // namespace

// Returns the one kInfo object rather than a copy. Because kInfo is constexpr at namespace scope,
// it has static storage and is constant-initialized. The reference therefore stays valid for the
// whole run, and it is already filled in even when CVheGame's constructor calls Info during
// another file's static initialization.
const CBuiltInGameInfo& CVheGame::Info()
{
    // Every call yields the same address, so callers may keep the reference. The tables behind it
    // are constant and cannot be changed through it.
    return kInfo;
}
