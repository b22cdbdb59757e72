// The constants and token tables of the seven built-in modules, checked against data
// copied from the module descriptions into tests/data/builtin: the identity table, the
// ids in row order, every row given there in full, the counts per class and category, and
// every picture name rebuilt from the naming rules.
#include "BuiltInClasses.h"
#include "DataTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Text(std::string_view text)
{
    return std::string(text);
}

// Joins the action names with single spaces. ResetMoved maps to CActToolResetMoved and any other
// action maps to CActToolClearArrows, while an empty list gives "".
std::string ActionNames(const CBuiltInGameInfo& info)
{
    std::string names;
    for (const BuiltInAction action : info.Actions) {
        names += names.empty() ? "" : " ";
        names += action == BuiltInAction::ResetMoved ? "CActToolResetMoved" : "CActToolClearArrows";
    }
    return names;
}

TEST(BuiltInTablesTest, IdentityAndActivationSettingsMatchTheModuleTable)
{
    const DataTable table = DataTable::Load("builtin/modules.tsv");
    // Equal counts, together with one Find per class, leave the table no room for extra rows.
    ASSERT_EQ(table.Rows().size(), kBuiltInClasses.size());
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        const DataTable::Row& expected = table.Find("Class", builtIn.Name);
        const CBuiltInGameInfo& info = builtIn.Info();
        EXPECT_EQ(Text(info.Caption), expected.at("Caption"));
        EXPECT_EQ(Text(info.Id), expected.at("Id"));
        EXPECT_EQ(Text(info.ModuleFile), expected.at("ModuleFile"));
        EXPECT_EQ(Text(info.OldId), expected.at("OldId"));
        EXPECT_EQ(Text(info.FileExtension), expected.at("FileExtension"));
        EXPECT_EQ(Text(info.FileCaption), expected.at("FileCaption"));
        EXPECT_EQ(Text(info.ModulePicture), expected.at("ModulePicture"));
        EXPECT_EQ(Text(info.MapPicture), expected.at("MapPicture"));
        EXPECT_EQ(info.DefaultGame(), expected.at("DefaultGame"));
        EXPECT_EQ(std::to_string(info.UnitWidth), expected.at("UnitWidth"));
        EXPECT_EQ(std::to_string(info.UnitHeight), expected.at("UnitHeight"));
        EXPECT_EQ(std::to_string(info.MaskColor), expected.at("MaskColor"));
        EXPECT_EQ(std::to_string(info.Tokens.size()), expected.at("TokenCount"));
        EXPECT_EQ(Text(info.ActivationText), expected.at("ActivationText"));
        EXPECT_EQ(Text(info.MapStatusText), expected.at("MapStatusText"));
        EXPECT_EQ(ActionNames(info), expected.at("CustomActions"));
        const int firstPieceRow = std::stoi(expected.at("FirstPieceRow"));
        // FirstPieceRow 0 means every row is a unit row; otherwise the rows before it are. For
        // example, FirstPieceRow 5 gives UnitRows 4.
        EXPECT_EQ(info.UnitRows, firstPieceRow == 0 ? static_cast<int>(info.Tokens.size()) : firstPieceRow - 1);
    }
}

TEST(BuiltInTablesTest, IdsFollowTheListedRowOrder)
{
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        std::vector<std::string> ids;
        for (const CBuiltInTokenRow& row : builtIn.Info().Tokens) {
            ids.push_back(Text(row.Id));
        }
        EXPECT_EQ(ids, DataTable::LoadList(std::string("builtin/") + builtIn.Name + ".ids"));
    }
}

TEST(BuiltInTablesTest, RowsGivenInFullMatchEveryColumn)
{
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        const auto tokens = builtIn.Info().Tokens;
        const DataTable table = DataTable::Load(std::string("builtin/") + builtIn.Name + ".rows.tsv");
        ASSERT_FALSE(table.Rows().empty());
        for (const DataTable::Row& expected : table.Rows()) {
            SCOPED_TRACE(expected.at("Id"));
            // Index counts from 1, so row n of the table is tokens[n - 1].
            const std::size_t index = std::stoul(expected.at("Index"));
            ASSERT_LE(index, tokens.size());
            const CBuiltInTokenRow& row = tokens[index - 1];
            EXPECT_EQ(Text(row.Class), expected.at("Class"));
            EXPECT_EQ(Text(row.Id), expected.at("Id"));
            EXPECT_EQ(Text(row.Category), expected.at("Category"));
            EXPECT_EQ(Text(row.Caption), expected.at("Caption"));
            // A row without an arrow colour is expected to show an empty cell.
            EXPECT_EQ(row.ArrowColor ? std::to_string(*row.ArrowColor) : "", expected.at("Arrow colour"));
            EXPECT_EQ(Text(row.PalletFile), expected.at("Pallet file"));
            EXPECT_EQ(Text(row.DragFile), expected.at("Drag file"));
            EXPECT_EQ(Text(row.UnitFile), expected.at("Unit file"));
            const auto region = expected.find("Region width x height");
            // When the table has no region column, both region sizes are expected to be -1.
            const std::string size = region == expected.end() ? "-1 x -1" : region->second;
            EXPECT_EQ(std::to_string(row.RegionWidth) + " x " + std::to_string(row.RegionHeight), size);
        }
    }
}

TEST(BuiltInTablesTest, ClassAndCategoryCountsMatch)
{
    const DataTable table = DataTable::Load("builtin/counts.tsv");
    // Only these five token classes are counted; a row of any other class adds to none of the
    // counts.
    const std::array<std::string, 5> kinds{"CQuantityToken", "CEmptyToken", "CNumericToken", "CTextToken",
                                           "CArrowToken"};
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        const DataTable::Row& expected = table.Find("Class", builtIn.Name);
        const auto tokens = builtIn.Info().Tokens;
        for (const std::string& kind : kinds) {
            const auto count = std::count_if(tokens.begin(), tokens.end(),
                                             [&kind](const CBuiltInTokenRow& row) { return row.Class == kind; });
            EXPECT_EQ(std::to_string(count), expected.at(kind)) << kind;
        }
        // Categories in order of first appearance, with their sizes.
        std::vector<std::pair<std::string, int>> categories;
        for (const CBuiltInTokenRow& row : tokens) {
            const auto found = std::find_if(categories.begin(), categories.end(),
                                            [&row](const auto& category) { return category.first == row.Category; });
            if (found == categories.end()) {
                categories.emplace_back(Text(row.Category), 1);
            } else {
                ++found->second;
            }
        }
        std::string listed;
        for (const auto& [name, size] : categories) {
            // Builds name=size pairs joined by "|"; for example, categories A with 3 rows then B
            // with 2 give "A=3|B=2".
            listed += (listed.empty() ? "" : "|") + name + "=" + std::to_string(size);
        }
        EXPECT_EQ(listed, expected.at("Categories"));
    }
}

TEST(BuiltInTablesTest, IdsAreUniqueAndArrowRowsAloneCarryColourAndUnitPicture)
{
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        std::set<std::string_view> ids;
        for (const CBuiltInTokenRow& row : builtIn.Info().Tokens) {
            SCOPED_TRACE(row.Id);
            // insert returns false as its second value when the id is already in the set, which
            // fails the check for a repeated id.
            EXPECT_TRUE(ids.insert(row.Id).second);
            const bool arrow = row.Class == "CArrowToken";
            // A row carries a colour and a unit picture exactly when it is an arrow.
            EXPECT_EQ(row.ArrowColor.has_value(), arrow);
            EXPECT_EQ(!row.UnitFile.empty(), arrow);
        }
    }
}

// The naming rules of the modules whose rows are built from a kind table and a table of
// countries (or powers, or sides): the id is a prefix, the country code and the kind
// code; the pictures are a prefix, the two image codes and an extension, the drag picture
// with a suffix before the extension.
struct NamingRule {
    // Matched against the BuiltInClass name to find a class's rule.
    const char* Class;
    // May be empty, in which case the id is just the country code followed by the kind code.
    const char* IdPrefix;
    const char* FilePrefix;
    const char* DragSuffix;
    const char* Extension; // "" when the kind table gives each kind's extension
};

// CTessaroGame has no rule here, so each of its rows must be given in full.
constexpr std::array<NamingRule, 6> kNamingRules{{
    {"CVheGame", "", "vhe_", "_sq", ".bmp"},
    {"CVhpGame", "", "vhp_", "_sq", ".bmp"},
    {"CVhGame", "VHA", "vha_", "_drag", ".bmp"},
    {"CChessGame", "QXC", "qxc_", "_drag", ".gif"},
    {"CKessmireGame", "", "ksm_", "_sq", ""},
    {"CDrelmarkGame", "TDK", "tdk_", "_drag", ".gif"},
}};

struct NamedRow {
    std::string Class, Category, Caption, PalletFile, DragFile;
};

// The row that the rules make of an id, or nothing when the id is no country row.
std::optional<NamedRow> RowByRules(const NamingRule& rule, const DataTable& countries, const DataTable& kinds,
                                   const std::string& id)
{
    // Tries every country and kind pair and returns the first that builds the id. For example,
    // under the chess rule a country with Code AB and Image code ab, paired with kind INF of Image
    // code inf, gives id QXCABINF, picture qxc_ab_inf.gif and drag picture qxc_ab_inf_drag.gif.
    for (const DataTable::Row& country : countries.Rows()) {
        for (const DataTable::Row& kind : kinds.Rows()) {
            if (id != rule.IdPrefix + country.at("Code") + kind.at("Kind code")) {
                continue;
            }
            // An empty Extension falls back to the kind table's own picture extension.
            const std::string extension = *rule.Extension ? rule.Extension : kind.at("Picture extension");
            const std::string base = rule.FilePrefix + country.at("Image code") + "_";
            // A damaged battleship is dragged with the battleship's picture.
            const std::string dragKind =
                kind.at("Kind code") == "BBD" ? kinds.Find("Kind code", "BB").at("Image code") : kind.at("Image code");
            return NamedRow{kind.at("Class"), country.at("Category"), kind.at("Caption"),
                            base + kind.at("Image code") + extension, base + dragKind + rule.DragSuffix + extension};
        }
    }
    // Also reached when either table is empty.
    return std::nullopt;
}

TEST(BuiltInTablesTest, EveryRowFollowsTheNamingRulesOrIsGivenInFull)
{
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        const std::string folder = std::string("builtin/") + builtIn.Name;
        const DataTable given = DataTable::Load(folder + ".rows.tsv");
        const auto rule =
            std::find_if(kNamingRules.begin(), kNamingRules.end(), [&builtIn](const NamingRule& candidate) {
                return std::string(candidate.Class) == builtIn.Name;
            });
        // Classes without a rule get empty tables and never call RowByRules.
        const DataTable countries =
            rule == kNamingRules.end() ? DataTable() : DataTable::Load(folder + ".countries.tsv");
        const DataTable kinds = rule == kNamingRules.end() ? DataTable() : DataTable::Load(folder + ".kinds.tsv");
        int byRule = 0;
        for (const CBuiltInTokenRow& row : builtIn.Info().Tokens) {
            SCOPED_TRACE(row.Id);
            const std::optional<NamedRow> named =
                rule == kNamingRules.end() ? std::nullopt : RowByRules(*rule, countries, kinds, Text(row.Id));
            if (!named) {
                // Find throws when the id is absent, so a row that the rules do not name must
                // appear in the full rows table.
                EXPECT_NO_THROW(given.Find("Id", Text(row.Id))) << "neither named by the rules nor given in full";
                continue;
            }
            ++byRule;
            EXPECT_EQ(Text(row.Class), named->Class);
            EXPECT_EQ(Text(row.Category), named->Category);
            EXPECT_EQ(Text(row.Caption), named->Caption);
            EXPECT_EQ(Text(row.PalletFile), named->PalletFile);
            EXPECT_EQ(Text(row.DragFile), named->DragFile);
            // Rows built by the rules never have a unit picture.
            EXPECT_EQ(Text(row.UnitFile), "");
        }
        if (rule != kNamingRules.end()) {
            // At least one row must come from the rules, so a rule that matches nothing cannot
            // pass just because every row also appears in full.
            EXPECT_GT(byRule, 0);
        }
    }
}

} // namespace
