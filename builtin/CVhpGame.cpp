/*
 * Supplies the fixed description of the Vornholt Pacific module as constant data, which CVhpGame
 * passes to CBuiltInGame through its constructor. kInfo gathers two actions and fifty-five token
 * rows, along with the module's file names, pictures, unit size and loading texts; Info hands out
 * that one object by reference. Unlike the Europe table, the country blocks differ in size. Japan
 * has fifteen rows; the U.K. has seventeen, adding the AU and BR flags. The U.S.A. has twenty,
 * adding a Marine row and CH flag, infantry, AA gun and IC rows. The three arrows end the table.
 */
#include "builtin/CVhpGame.h"

#include <array>

namespace {

// Deduced as a std::array of two BuiltInAction values, the same pair in the same order as the
// Europe module.
constexpr std::array kActions{BuiltInAction::ResetMoved, BuiltInAction::ClearArrows};

// Saved games store each unit's token by its row number: rows may only be added at the end.
constexpr std::array<CBuiltInTokenRow, 55> kTokens{{
    {"CEmptyToken", "JPFLG", "Japan", "Flag", "vhp_jp_flg.bmp", "vhp_jp_flg_sq.bmp", ""},
    {"CQuantityToken", "JPINF", "Japan", "Infantry", "vhp_jp_inf.bmp", "vhp_jp_inf_sq.bmp", ""},
    {"CQuantityToken", "JPRTL", "Japan", "Artilery", "vhp_jp_rtl.bmp", "vhp_jp_rtl_sq.bmp", ""},
    {"CQuantityToken", "JPARM", "Japan", "Armour", "vhp_jp_arm.bmp", "vhp_jp_arm_sq.bmp", ""},
    {"CQuantityToken", "JPAA", "Japan", "AAGun", "vhp_jp_aa.bmp", "vhp_jp_aa_sq.bmp", ""},
    {"CQuantityToken", "JPFTR", "Japan", "Fighter", "vhp_jp_ftr.bmp", "vhp_jp_ftr_sq.bmp", ""},
    {"CQuantityToken", "JPBMR", "Japan", "Bomber", "vhp_jp_bmr.bmp", "vhp_jp_bmr_sq.bmp", ""},
    {"CQuantityToken", "JPTRN", "Japan", "Transport", "vhp_jp_trn.bmp", "vhp_jp_trn_sq.bmp", ""},
    {"CQuantityToken", "JPSUB", "Japan", "Submarine", "vhp_jp_sub.bmp", "vhp_jp_sub_sq.bmp", ""},
    {"CQuantityToken", "JPDES", "Japan", "Destroyer", "vhp_jp_des.bmp", "vhp_jp_des_sq.bmp", ""},
    {"CQuantityToken", "JPCAR", "Japan", "Carrier", "vhp_jp_car.bmp", "vhp_jp_car_sq.bmp", ""},
    {"CQuantityToken", "JPBB", "Japan", "Battleship", "vhp_jp_bb.bmp", "vhp_jp_bb_sq.bmp", ""},
    {"CEmptyToken", "JPIC", "Japan", "IC", "vhp_jp_ic.bmp", "vhp_jp_ic_sq.bmp", ""},
    {"CNumericToken", "JPIPC", "Japan", "IPC", "vhp_jp_ipc.bmp", "vhp_jp_ipc_sq.bmp", ""},
    {"CTextToken", "JPORD", "Japan", "Special Orders", "vhp_jp_so.bmp", "vhp_jp_so_sq.bmp", ""},
    {"CEmptyToken", "UKFLG", "U.K.", "Flag", "vhp_uk_flg.bmp", "vhp_uk_flg_sq.bmp", ""},
    {"CEmptyToken", "AUFLG", "U.K.", "Flag", "vhp_au_flg.bmp", "vhp_au_flg_sq.bmp", ""},
    {"CEmptyToken", "BRFLG", "U.K.", "Flag", "vhp_br_flg.bmp", "vhp_br_flg_sq.bmp", ""},
    {"CQuantityToken", "UKINF", "U.K.", "Infantry", "vhp_uk_inf.bmp", "vhp_uk_inf_sq.bmp", ""},
    {"CQuantityToken", "UKRTL", "U.K.", "Artilery", "vhp_uk_rtl.bmp", "vhp_uk_rtl_sq.bmp", ""},
    {"CQuantityToken", "UKARM", "U.K.", "Armour", "vhp_uk_arm.bmp", "vhp_uk_arm_sq.bmp", ""},
    {"CQuantityToken", "UKAA", "U.K.", "AAGun", "vhp_uk_aa.bmp", "vhp_uk_aa_sq.bmp", ""},
    {"CQuantityToken", "UKFTR", "U.K.", "Fighter", "vhp_uk_ftr.bmp", "vhp_uk_ftr_sq.bmp", ""},
    {"CQuantityToken", "UKBMR", "U.K.", "Bomber", "vhp_uk_bmr.bmp", "vhp_uk_bmr_sq.bmp", ""},
    {"CQuantityToken", "UKTRN", "U.K.", "Transport", "vhp_uk_trn.bmp", "vhp_uk_trn_sq.bmp", ""},
    {"CQuantityToken", "UKSUB", "U.K.", "Submarine", "vhp_uk_sub.bmp", "vhp_uk_sub_sq.bmp", ""},
    {"CQuantityToken", "UKDES", "U.K.", "Destroyer", "vhp_uk_des.bmp", "vhp_uk_des_sq.bmp", ""},
    {"CQuantityToken", "UKCAR", "U.K.", "Carrier", "vhp_uk_car.bmp", "vhp_uk_car_sq.bmp", ""},
    {"CQuantityToken", "UKBB", "U.K.", "Battleship", "vhp_uk_bb.bmp", "vhp_uk_bb_sq.bmp", ""},
    {"CEmptyToken", "UKIC", "U.K.", "IC", "vhp_uk_ic.bmp", "vhp_uk_ic_sq.bmp", ""},
    {"CNumericToken", "UKIPC", "U.K.", "IPC", "vhp_uk_ipc.bmp", "vhp_uk_ipc_sq.bmp", ""},
    {"CTextToken", "UKORD", "U.K.", "Special Orders", "vhp_uk_so.bmp", "vhp_uk_so_sq.bmp", ""},
    {"CEmptyToken", "USFLG", "U.S.A.", "Flag", "vhp_us_flg.bmp", "vhp_us_flg_sq.bmp", ""},
    {"CEmptyToken", "CHFLG", "U.S.A.", "Flag", "vhp_ch_flg.bmp", "vhp_ch_flg_sq.bmp", ""},
    {"CQuantityToken", "USINF", "U.S.A.", "Infantry", "vhp_us_inf.bmp", "vhp_us_inf_sq.bmp", ""},
    {"CQuantityToken", "CHINF", "U.S.A.", "Infantry", "vhp_ch_inf.bmp", "vhp_ch_inf_sq.bmp", ""},
    {"CQuantityToken", "USMAR", "U.S.A.", "Marine", "vhp_us_mar.bmp", "vhp_us_mar_sq.bmp", ""},
    {"CQuantityToken", "USRTL", "U.S.A.", "Artilery", "vhp_us_rtl.bmp", "vhp_us_rtl_sq.bmp", ""},
    {"CQuantityToken", "USARM", "U.S.A.", "Armour", "vhp_us_arm.bmp", "vhp_us_arm_sq.bmp", ""},
    {"CQuantityToken", "USAA", "U.S.A.", "AAGun", "vhp_us_aa.bmp", "vhp_us_aa_sq.bmp", ""},
    {"CQuantityToken", "CHAA", "U.S.A.", "AAGun", "vhp_ch_aa.bmp", "vhp_ch_aa_sq.bmp", ""},
    {"CQuantityToken", "USFTR", "U.S.A.", "Fighter", "vhp_us_ftr.bmp", "vhp_us_ftr_sq.bmp", ""},
    {"CQuantityToken", "USBMR", "U.S.A.", "Bomber", "vhp_us_bmr.bmp", "vhp_us_bmr_sq.bmp", ""},
    {"CQuantityToken", "USTRN", "U.S.A.", "Transport", "vhp_us_trn.bmp", "vhp_us_trn_sq.bmp", ""},
    {"CQuantityToken", "USSUB", "U.S.A.", "Submarine", "vhp_us_sub.bmp", "vhp_us_sub_sq.bmp", ""},
    {"CQuantityToken", "USDES", "U.S.A.", "Destroyer", "vhp_us_des.bmp", "vhp_us_des_sq.bmp", ""},
    {"CQuantityToken", "USCAR", "U.S.A.", "Carrier", "vhp_us_car.bmp", "vhp_us_car_sq.bmp", ""},
    {"CQuantityToken", "USBB", "U.S.A.", "Battleship", "vhp_us_bb.bmp", "vhp_us_bb_sq.bmp", ""},
    {"CEmptyToken", "USIC", "U.S.A.", "IC", "vhp_us_ic.bmp", "vhp_us_ic_sq.bmp", ""},
    {"CEmptyToken", "CHIC", "U.S.A.", "IC", "vhp_ch_ic.bmp", "vhp_ch_ic_sq.bmp", ""},
    {"CNumericToken", "USIPC", "U.S.A.", "IPC", "vhp_us_ipc.bmp", "vhp_us_ipc_sq.bmp", ""},
    {"CTextToken", "USORD", "U.S.A.", "Special Orders", "vhp_us_so.bmp", "vhp_us_so_sq.bmp", ""},
    {"CArrowToken", "REDARR", "Misc", "Attack", "vhp_arr_red.bmp", "vhp_arr_red_sq.bmp", "vhp_arr_red_dot.bmp", 255},
    {"CArrowToken", "GRNARR", "Misc", "SBR", "vhp_arr_grn.bmp", "vhp_arr_grn_sq.bmp", "vhp_arr_grn_dot.bmp", 65280},
    {"CArrowToken", "BLUARR", "Misc", "Move", "vhp_arr_blu.bmp", "vhp_arr_blu_sq.bmp", "vhp_arr_blu_dot.bmp", 16711680},
}};

// Rows that share a country and caption, such as the three U.K. Flag rows, differ only in the
// short code in their second column and in their picture files. Because saved games keep row
// numbers, these extra rows fix the positions of every row after them. UnitRows is 55, the
// declared length of kTokens: 15 + 17 + 20 country rows plus 3 arrows. Both numbers must be raised
// together when a row is appended, and designated initializers must keep CBuiltInGameInfo's field
// order.
constexpr CBuiltInGameInfo kInfo{
    .Caption = "Vornholt Pacific",
    .Id = "qxm_vornholt_pacific_for_vhpmc_qop_v2",
    .ModuleFile = "vhpv2.qxm",
    .OldId = "VHP",
    .FileExtension = "vxp",
    .FileCaption = "Vornholt Pacific Map Files",
    .ModulePicture = "vhp_gm.bmp",
    .MapPicture = "vhp_map.jpg",
    .UnitWidth = 40,
    .UnitHeight = 24,
    .MaskColor = 12632256, // C0C0C0 hex
    .ActivationText = "Loading the 'Vornholt Pacific' Module...",
    .MapStatusText = "Loading the Map...",
    .UnitRows = 55,
    .Actions = kActions,
    .Tokens = kTokens,
};

} // namespace

// Returns a reference to kInfo, a namespace-scope constexpr object that is constant-initialized
// and lives for the whole run. Calling it from CVhpGame's constructor is therefore valid at any
// point, static initialization included, and every instance shares the same tables.
const CBuiltInGameInfo& CVhpGame::Info()
{
    return kInfo;
}
