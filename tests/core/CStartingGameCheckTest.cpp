/*
 * Tests CStartingGameCheck::Check. It is given an initial setup game file's bytes, its file name,
 * the module id it must serve, the module's record tokens and a zlib. It returns either nothing or
 * a fault whose Text() is compared whole. The first test runs small games built by GameFileBytes
 * through module, token, format and damage cases. The second writes oversized games with
 * LargeGameFile to a temporary folder and expects the size fault.
 */
#include "core/CStartingGameCheck.h"

#include "core/CRecordTokens.h"
#include "core/CZlib.h"
#include "support/GameFileBytes.h"
#include "support/LargeGameFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(CStartingGameCheck, AGameStartsAModuleThatItNamesAndWhoseTokensItsUnitsName)
{
    // These are the module's tokens. The rows show that a unit's token must match one of them with
    // its letter case, so "Inf" fails where "inf" passes.
    const CRecordTokens tokens({{"inf", false}, {"art", false}, {"NEINF", false}});
    // Every fault's context begins with this setup key and the quoted file name passed to Check.
    const std::string named = "initial_setup_wbf \"start.qxf\"";
    struct Row {
        const char* what;
        std::string file;
        std::string fault; // Reason, a blank and Context; empty when the game fits
    };
    const std::string good = GameFileBytes::Of("qxm_war_v1", {"inf", "art"});
    // Letter case is ignored in the module id ("QXM_WAR_V1" passes) but not in tokens. The
    // cut-short row drops the last 8 bytes of the good game, so the stated unpacked length no
    // longer matches.
    const std::vector<Row> rows = {
        {"units of the module's tokens", good, ""},
        {"the module's id in other letter case", GameFileBytes::Of("QXM_WAR_V1", {"art"}), ""},
        // The second unit is stored at index 2 with the id of the first token: found by id.
        {"a token found by its id at another index", GameFileBytes::Of("qxm_war_v1", {"art", "inf"}), ""},
        {"the retired CHBBD read as NEINF", GameFileBytes::Of("qxm_war_v1", {"CHBBD"}), ""},
        // A module file that carries a built-in module's game serves that module, by its file name.
        {"a built-in module's game", GameFileBytes::Of("KSM", {"ghost"}), ""},
        {"another module", GameFileBytes::Of("qxm_peace_v1", {"inf"}),
         "Initial setup is a game of another module. " + named +
             " names the module \"qxm_peace_v1\", not "
             "\"qxm_war_v1\""},
        {"a token the module lacks", GameFileBytes::Of("qxm_war_v1", {"inf", "Inf"}),
         "Initial setup has a unit of a token the module lacks. " + named + ": token_id \"Inf\""},
        {"no game file", "QX02 a later format", "Initial setup file is not a game file. " + named},
        {"a stream cut short", good.substr(0, good.size() - 8),
         "Initial setup file is damaged. " + named + ": its game does not unpack to the length it states"},
    };
    // One zlib instance serves every row.
    const CZlib zlib;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The string's chars are viewed as bytes and passed as a pointer and length, without
        // building a second buffer.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.file.data());
        const auto fault = CStartingGameCheck::Check({bytes, row.file.size()}, "start.qxf", "qxm_war_v1", tokens, zlib);
        // An absent fault is mapped to "", so a passing row simply expects an empty string.
        EXPECT_EQ(fault ? fault->Text() : "", row.fault);
    }
}

TEST(CStartingGameCheck, AGameThatAnOpenRefusesForItsSizeStartsNoModule)
{
    struct Row {
        const char* what;
        LargeGameFile game;
        std::string limit;
    };
    // The first game holds 100 × 32767 = 3,276,700 maps. The expected text reports 65534, which is
    // two groups of 32767, rather than that full count.
    const std::vector<Row> rows = {
        {"millions of empty maps",
         {.groups = 100, .mapsPerGroup = 32767},
         "the program opens a game of at most 32767 maps in all, and this one holds at least 65534"},
        // Each group shows its one map, so every unit stays in memory: about 800 MB.
        {"a hundred shown maps of the most units",
         {.groups = 100, .unitsPerMap = 32767},
         "the program opens a game that keeps at most 128 MiB of memory more than its game file holds, for its "
         "map names and texts and the units and arrows of the newest map of each map group, and this one keeps "
         "more"},
    };
    // All rows write to the same start.qxf, each one overwriting the last.
    const TempDir folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = folder.Path() + "start.qxf";
        // If the large game cannot be written, the row's check would mean nothing, so the test
        // stops here.
        ASSERT_TRUE(row.game.Write(path, "qxm_war_v1"));
        const std::string file = TempDir::ReadFile(path);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
        const auto fault = CStartingGameCheck::Check({bytes, file.size()}, "start.qxf", "qxm_war_v1",
                                                     CRecordTokens({{"INF", false}}), CZlib());
        // Both rows share the reason and context and differ only in the stated limit.
        EXPECT_EQ(fault ? fault->Text() : "",
                  "Initial setup is too large. initial_setup_wbf \"start.qxf\": " + row.limit);
    }
}
