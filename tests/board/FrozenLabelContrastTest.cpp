// The labels of a frozen map stay legible: the module's label colours against the frozen
// background reach the contrast ratio that the accessibility guidelines ask of text (4.5:1).
#include "board/mdcBoard.h"
#include "builtin/CBuiltInGameInfo.h"
#include "builtin/CBuiltInGames.h"
#include "core/ModuleDefinitionValues.h"
#include "model/IGameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Relative luminance of a colour kept as red + 256 x green + 65536 x blue.
double Luminance(std::int32_t color)
{
    const auto channel = [color](int shift) {
        const double value = ((color >> shift) & 0xFF) / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(0) + 0.7152 * channel(8) + 0.0722 * channel(16);
}

double Contrast(std::int32_t first, std::int32_t second)
{
    const double lighter = std::max(Luminance(first), Luminance(second));
    const double darker = std::min(Luminance(first), Luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

struct Row {
    std::string module;
    std::int32_t text;
    std::int32_t moved;
};

} // namespace

TEST(FrozenLabelContrastTest, TheModulesLabelColoursAreLegibleOnTheFrozenBackground)
{
    ASSERT_NEAR(Contrast(0xFFFFFF, 0), 21.0, 1e-9) << "white on black is the largest ratio";
    std::vector<Row> rows = {
        {"a module definition's defaults", ModuleDefinitionValues::kDefaultLabelTextColor,
         ModuleDefinitionValues::kDefaultLabelMovedColor},
    };
    for (const CBuiltInGames::Entry& entry : CBuiltInGames::All()) {
        const auto module = entry.Create();
        rows.push_back({std::string(entry.Info().Caption), module->LabelForeColor(), module->LabelMovedColor()});
    }
    ASSERT_EQ(rows.size(), 8u);
    for (const Row& row : rows) {
        EXPECT_GE(Contrast(row.text, mdcBoard::kFrozenLabelBackColor), 4.5) << row.module << ": label";
        EXPECT_GE(Contrast(row.moved, mdcBoard::kFrozenLabelBackColor), 4.5) << row.module << ": moved label";
    }
}
