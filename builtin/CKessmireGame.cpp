/*
 * Supplies the constants of the Kessmire module: both Action commands, a 72-row token table and
 * the CBuiltInGameInfo that CKessmireGame::Info returns. The table runs in blocks: four powers of
 * thirteen rows each (a Flag, then twelve quantity rows ending with Damaged Battleship), then ten
 * neutral quantity rows with no Flag or battleships, then ten Misc rows. Row order fixes each
 * token's Index and image position, so Cash (IPC) is row 68 and image 68 in all three lists. Each
 * Damaged Battleship row reuses its power's Battleship drag picture. With red in the low byte, the
 * arrow colours 255 and 16711680 (0xFF0000) give full red and full blue.
 */
#include "builtin/CKessmireGame.h"

#include <array>

namespace {

// Both BuiltInAction values are offered here. The element type and size are deduced from the
// initializer, and the array is defined ahead of kInfo because kInfo's Actions span is built from
// it in a constant expression.
constexpr std::array kActions{BuiltInAction::ResetMoved, BuiltInAction::ClearArrows};

// Saved games store each unit's token by its row number: rows may only be added at the end.
constexpr std::array<CBuiltInTokenRow, 72> kTokens{{
    {"CEmptyToken", "SUFLG", "U.S.S.R.", "Flag", "ksm_su_flg.bmp", "ksm_su_flg_sq.bmp", ""},
    {"CQuantityToken", "SUINF", "U.S.S.R.", "Infantry", "ksm_su_inf.gif", "ksm_su_inf_sq.gif", ""},
    {"CQuantityToken", "SURTL", "U.S.S.R.", "Artilery", "ksm_su_rtl.gif", "ksm_su_rtl_sq.gif", ""},
    {"CQuantityToken", "SUTNK", "U.S.S.R.", "Tank", "ksm_su_tnk.gif", "ksm_su_tnk_sq.gif", ""},
    {"CQuantityToken", "SUHTK", "U.S.S.R.", "Heavy Tank", "ksm_su_htk.gif", "ksm_su_htk_sq.gif", ""},
    {"CQuantityToken", "SUFTR", "U.S.S.R.", "Fighter", "ksm_su_ftr.gif", "ksm_su_ftr_sq.gif", ""},
    {"CQuantityToken", "SUBMR", "U.S.S.R.", "Bomber", "ksm_su_bmr.gif", "ksm_su_bmr_sq.gif", ""},
    {"CQuantityToken", "SUTRN", "U.S.S.R.", "Transport", "ksm_su_trn.gif", "ksm_su_trn_sq.gif", ""},
    {"CQuantityToken", "SUSUB", "U.S.S.R.", "Submarine", "ksm_su_sub.gif", "ksm_su_sub_sq.gif", ""},
    {"CQuantityToken", "SUCRU", "U.S.S.R.", "Cruiser", "ksm_su_cru.gif", "ksm_su_cru_sq.gif", ""},
    {"CQuantityToken", "SUCAR", "U.S.S.R.", "Carrier", "ksm_su_car.gif", "ksm_su_car_sq.gif", ""},
    {"CQuantityToken", "SUBB", "U.S.S.R.", "Battleship", "ksm_su_bb.gif", "ksm_su_bb_sq.gif", ""},
    {"CQuantityToken", "SUBBD", "U.S.S.R.", "Damaged Battleship", "ksm_su_bbd.gif", "ksm_su_bb_sq.gif", ""},
    {"CEmptyToken", "NAFLG", "W. Europe", "Flag", "ksm_na_flg.bmp", "ksm_na_flg_sq.bmp", ""},
    {"CQuantityToken", "NAINF", "W. Europe", "Infantry", "ksm_na_inf.gif", "ksm_na_inf_sq.gif", ""},
    {"CQuantityToken", "NARTL", "W. Europe", "Artilery", "ksm_na_rtl.gif", "ksm_na_rtl_sq.gif", ""},
    {"CQuantityToken", "NATNK", "W. Europe", "Tank", "ksm_na_tnk.gif", "ksm_na_tnk_sq.gif", ""},
    {"CQuantityToken", "NAHTK", "W. Europe", "Heavy Tank", "ksm_na_htk.gif", "ksm_na_htk_sq.gif", ""},
    {"CQuantityToken", "NAFTR", "W. Europe", "Fighter", "ksm_na_ftr.gif", "ksm_na_ftr_sq.gif", ""},
    {"CQuantityToken", "NABMR", "W. Europe", "Bomber", "ksm_na_bmr.gif", "ksm_na_bmr_sq.gif", ""},
    {"CQuantityToken", "NATRN", "W. Europe", "Transport", "ksm_na_trn.gif", "ksm_na_trn_sq.gif", ""},
    {"CQuantityToken", "NASUB", "W. Europe", "Submarine", "ksm_na_sub.gif", "ksm_na_sub_sq.gif", ""},
    {"CQuantityToken", "NACRU", "W. Europe", "Cruiser", "ksm_na_cru.gif", "ksm_na_cru_sq.gif", ""},
    {"CQuantityToken", "NACAR", "W. Europe", "Carrier", "ksm_na_car.gif", "ksm_na_car_sq.gif", ""},
    {"CQuantityToken", "NABB", "W. Europe", "Battleship", "ksm_na_bb.gif", "ksm_na_bb_sq.gif", ""},
    {"CQuantityToken", "NABBD", "W. Europe", "Damaged Battleship", "ksm_na_bbd.gif", "ksm_na_bb_sq.gif", ""},
    {"CEmptyToken", "UKFLG", "Britain", "Flag", "ksm_uk_flg.bmp", "ksm_uk_flg_sq.bmp", ""},
    {"CQuantityToken", "UKINF", "Britain", "Infantry", "ksm_uk_inf.gif", "ksm_uk_inf_sq.gif", ""},
    {"CQuantityToken", "UKRTL", "Britain", "Artilery", "ksm_uk_rtl.gif", "ksm_uk_rtl_sq.gif", ""},
    {"CQuantityToken", "UKTNK", "Britain", "Tank", "ksm_uk_tnk.gif", "ksm_uk_tnk_sq.gif", ""},
    {"CQuantityToken", "UKHTK", "Britain", "Heavy Tank", "ksm_uk_htk.gif", "ksm_uk_htk_sq.gif", ""},
    {"CQuantityToken", "UKFTR", "Britain", "Fighter", "ksm_uk_ftr.gif", "ksm_uk_ftr_sq.gif", ""},
    {"CQuantityToken", "UKBMR", "Britain", "Bomber", "ksm_uk_bmr.gif", "ksm_uk_bmr_sq.gif", ""},
    {"CQuantityToken", "UKTRN", "Britain", "Transport", "ksm_uk_trn.gif", "ksm_uk_trn_sq.gif", ""},
    {"CQuantityToken", "UKSUB", "Britain", "Submarine", "ksm_uk_sub.gif", "ksm_uk_sub_sq.gif", ""},
    {"CQuantityToken", "UKCRU", "Britain", "Cruiser", "ksm_uk_cru.gif", "ksm_uk_cru_sq.gif", ""},
    {"CQuantityToken", "UKCAR", "Britain", "Carrier", "ksm_uk_car.gif", "ksm_uk_car_sq.gif", ""},
    {"CQuantityToken", "UKBB", "Britain", "Battleship", "ksm_uk_bb.gif", "ksm_uk_bb_sq.gif", ""},
    {"CQuantityToken", "UKBBD", "Britain", "Damaged Battleship", "ksm_uk_bbd.gif", "ksm_uk_bb_sq.gif", ""},
    {"CEmptyToken", "USFLG", "U.S.A.", "Flag", "ksm_us_flg.bmp", "ksm_us_flg_sq.bmp", ""},
    {"CQuantityToken", "USINF", "U.S.A.", "Infantry", "ksm_us_inf.gif", "ksm_us_inf_sq.gif", ""},
    {"CQuantityToken", "USRTL", "U.S.A.", "Artilery", "ksm_us_rtl.gif", "ksm_us_rtl_sq.gif", ""},
    {"CQuantityToken", "USTNK", "U.S.A.", "Tank", "ksm_us_tnk.gif", "ksm_us_tnk_sq.gif", ""},
    {"CQuantityToken", "USHTK", "U.S.A.", "Heavy Tank", "ksm_us_htk.gif", "ksm_us_htk_sq.gif", ""},
    {"CQuantityToken", "USFTR", "U.S.A.", "Fighter", "ksm_us_ftr.gif", "ksm_us_ftr_sq.gif", ""},
    {"CQuantityToken", "USBMR", "U.S.A.", "Bomber", "ksm_us_bmr.gif", "ksm_us_bmr_sq.gif", ""},
    {"CQuantityToken", "USTRN", "U.S.A.", "Transport", "ksm_us_trn.gif", "ksm_us_trn_sq.gif", ""},
    {"CQuantityToken", "USSUB", "U.S.A.", "Submarine", "ksm_us_sub.gif", "ksm_us_sub_sq.gif", ""},
    {"CQuantityToken", "USCRU", "U.S.A.", "Cruiser", "ksm_us_cru.gif", "ksm_us_cru_sq.gif", ""},
    {"CQuantityToken", "USCAR", "U.S.A.", "Carrier", "ksm_us_car.gif", "ksm_us_car_sq.gif", ""},
    {"CQuantityToken", "USBB", "U.S.A.", "Battleship", "ksm_us_bb.gif", "ksm_us_bb_sq.gif", ""},
    {"CQuantityToken", "USBBD", "U.S.A.", "Damaged Battleship", "ksm_us_bbd.gif", "ksm_us_bb_sq.gif", ""},
    {"CQuantityToken", "NEINF", "Neutral", "Infantry", "ksm_ne_inf.gif", "ksm_ne_inf_sq.gif", ""},
    {"CQuantityToken", "NERTL", "Neutral", "Artilery", "ksm_ne_rtl.gif", "ksm_ne_rtl_sq.gif", ""},
    {"CQuantityToken", "NETNK", "Neutral", "Tank", "ksm_ne_tnk.gif", "ksm_ne_tnk_sq.gif", ""},
    {"CQuantityToken", "NEHTK", "Neutral", "Heavy Tank", "ksm_ne_htk.gif", "ksm_ne_htk_sq.gif", ""},
    {"CQuantityToken", "NEFTR", "Neutral", "Fighter", "ksm_ne_ftr.gif", "ksm_ne_ftr_sq.gif", ""},
    {"CQuantityToken", "NEBMR", "Neutral", "Bomber", "ksm_ne_bmr.gif", "ksm_ne_bmr_sq.gif", ""},
    {"CQuantityToken", "NETRN", "Neutral", "Transport", "ksm_ne_trn.gif", "ksm_ne_trn_sq.gif", ""},
    {"CQuantityToken", "NESUB", "Neutral", "Submarine", "ksm_ne_sub.gif", "ksm_ne_sub_sq.gif", ""},
    {"CQuantityToken", "NECRU", "Neutral", "Cruiser", "ksm_ne_cru.gif", "ksm_ne_cru_sq.gif", ""},
    {"CQuantityToken", "NECAR", "Neutral", "Carrier", "ksm_ne_car.gif", "ksm_ne_car_sq.gif", ""},
    {"CEmptyToken", "ARFLG", "Misc", "Flag", "ksm_ar_flg.bmp", "ksm_ar_flg_sq.bmp", ""},
    {"CEmptyToken", "CHFLG", "Misc", "Flag", "ksm_ch_flg.bmp", "ksm_ch_flg_sq.bmp", ""},
    {"CEmptyToken", "OAFLG", "Misc", "Flag", "ksm_oa_flg.bmp", "ksm_oa_flg_sq.bmp", ""},
    {"CEmptyToken", "FAC", "Misc", "Factory", "ksm_fac.bmp", "ksm_fac_sq.bmp", ""},
    {"CQuantityToken", "AA", "Misc", "Anti-aircraft", "ksm_aa.bmp", "ksm_aa_sq.bmp", ""},
    {"CQuantityToken", "NUKE", "Misc", "Nukes", "ksm_nuk.gif", "ksm_nuk_sq.gif", ""},
    {"CNumericToken", "IPC", "Misc", "Cash", "ksm_ipc.bmp", "ksm_ipc_sq.bmp", ""},
    {"CTextToken", "ORD", "Misc", "Special Orders", "ksm_so.bmp", "ksm_so_sq.bmp", ""},
    {"CArrowToken", "REDARR", "Misc", "Attack", "ksm_arr_red.bmp", "ksm_arr_red_sq.bmp", "ksm_arr_red_dot.bmp", 255},
    {"CArrowToken", "BLUARR", "Misc", "Move", "ksm_arr_blu.bmp", "ksm_arr_blu_sq.bmp", "ksm_arr_blu_dot.bmp", 16711680},
}};

// CBuiltInGames::AddTo registers this module under the file name ksmv4.qxm, the legacy id KSM
// found in old game file headers, and the current Id; DefaultGame turns the extension into the
// member "untitled.kwm". UnitRows equals the table's 72 rows, so every row, the arrows included,
// is reported as "Loading Unit ". No row sets a region, so each token answers over its whole 40 by
// 24 picture, and pixels in the mask colour are see-through in the pallet, unit and drag lists
// alike.
constexpr CBuiltInGameInfo kInfo{
    .Caption = "Kessmire",
    .Id = "qxm_kessmire_by_brenford_v4",
    .ModuleFile = "ksmv4.qxm",
    .OldId = "KSM",
    .FileExtension = "kwm",
    .FileCaption = "Kessmire Map Files",
    .ModulePicture = "ksm_gm.gif",
    .MapPicture = "ksm_map.jpg",
    .UnitWidth = 40,
    .UnitHeight = 24,
    .MaskColor = 12632256, // C0C0C0 hex
    .ActivationText = "Loading the 'Kessmire' Module...",
    .MapStatusText = "Loading the Map...",
    .UnitRows = 72,
    .Actions = kActions,
    .Tokens = kTokens,
};

} // namespace

// Both the CKessmireGame constructor and the Info pointer in the CBuiltInGames table come here, so
// both reach the same constant object.
const CBuiltInGameInfo& CKessmireGame::Info()
{
    // kInfo has static storage duration, so the reference that CBuiltInGame holds never outlives
    // it.
    return kInfo;
}
