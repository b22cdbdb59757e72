// The main window's placement read back from the settings and pulled onto the screen.
#include "core/CConfiguration.h"
#include "support/TempDir.h"
#include "ui/CWindowPlacement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Twips {

// Declared in Twips so that googletest finds it by argument lookup and prints a failing Rect as
// "left,top widthxheight".
void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << rect.left << "," << rect.top << " " << rect.width << "x" << rect.height;
}

} // namespace Twips

namespace {

constexpr int kPixel = Twips::kPerPixel;
// A 1024 x 768 pixel screen.
const Twips::Rect kScreen{0, 0, 1024 * kPixel, 768 * kPixel};

struct Stored {
    const char* left;
    const char* top;
    const char* width;
    const char* height;
    const char* state;
};

class WindowPlacementTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The old value is kept so that TearDown can put it back.
        previous_ = std::getenv("XDG_CONFIG_HOME");
        ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    }
    void TearDown() override { ::setenv("XDG_CONFIG_HOME", previous_.c_str(), 1); }

    // With no stored values nothing is written, which is how a first start looks.
    CWindowPlacement::Placement RestoreFrom(const std::optional<Stored>& stored)
    {
        const auto config = std::make_shared<CConfiguration>("Zentavo");
        // All five values go under "mdiMain" as strings, so that bad numbers can be tested as
        // well.
        if (stored) {
            config->SetValue("mdiMain", "Left", stored->left);
            config->SetValue("mdiMain", "Top", stored->top);
            config->SetValue("mdiMain", "Width", stored->width);
            config->SetValue("mdiMain", "Height", stored->height);
            config->SetValue("mdiMain", "State", stored->state);
        }
        // A rectangle counts as on the screen when any part of it overlaps kScreen. For example,
        // left -20000 with width 9000 ends at -11000, which is not above 0, so it counts as off
        // the screen.
        const CWindowPlacement placement(config, kScreen, [](const Twips::Rect& rect) {
            return rect.left < kScreen.width && rect.left + rect.width > 0 && rect.top < kScreen.height &&
                   rect.top + rect.height > 0;
        });
        return placement.Restore();
    }

    TempDir folder_;
    std::string previous_;
};

// 800 x 600 pixels at 112, 84 on a 1024 x 768 screen.
const Twips::Rect kDefault{112 * kPixel, 84 * kPixel, 800 * kPixel, 600 * kPixel};

TEST_F(WindowPlacementTest, FirstStartOpensMaximisedWithTheDefaultNormalPlacement)
{
    // With nothing stored, the result is the 800 x 600 default and the state is Maximised.
    const auto placement = RestoreFrom(std::nullopt);
    EXPECT_EQ(placement.rect, kDefault);
    EXPECT_EQ(placement.state, FrameWindow::State::Maximised);
}

TEST_F(WindowPlacementTest, StoredPlacementIsPulledOntoTheScreen)
{
    struct Row {
        const char* name;
        Stored stored;
        Twips::Rect expected;
        FrameWindow::State state;
    };
    // The rows imply 15 twips per pixel, giving a screen of 15360 x 11520. A top of 9000 with a
    // height of 6000 passes 11520, so the top becomes 11520 - 6000 = 5520. A left of 10000 with a
    // width of 9000 becomes 15360 - 9000 = 6360. An oversized height or width becomes half the
    // screen (5760 or 7680). State "0" means Normal, "1" Minimised, "2" Maximised, and anything
    // else Maximised.
    const Row rows[] = {
        // clang-format off
        {"fits", {"1500", "1200", "9000", "6000", "0"}, {1500, 1200, 9000, 6000}, FrameWindow::State::Normal},
        {"negative values that fit stay", {"-60", "-45", "9000", "6000", "0"}, {-60, -45, 9000, 6000},
         FrameWindow::State::Normal},
        {"bottom below the screen moves up", {"0", "9000", "9000", "6000", "0"}, {0, 5520, 9000, 6000},
         FrameWindow::State::Normal},
        {"taller than the screen: top 0, half its height", {"0", "0", "9000", "20000", "2"}, {0, 0, 9000, 5760},
         FrameWindow::State::Maximised},
        {"right beyond the screen moves left", {"10000", "0", "9000", "6000", "1"}, {6360, 0, 9000, 6000},
         FrameWindow::State::Minimised},
        {"wider than the screen: left 0, half its width", {"0", "0", "20000", "6000", "0"}, {0, 0, 7680, 6000},
         FrameWindow::State::Normal},
        {"a value that is no number gives the default", {"x", "0", "9000", "6000", "0"}, kDefault,
         FrameWindow::State::Normal},
        {"a fraction is no whole number", {"0", "0", "9000.5", "6000", "0"}, kDefault, FrameWindow::State::Normal},
        {"wholly left of the screen gives the default", {"-20000", "0", "9000", "6000", "0"}, kDefault,
         FrameWindow::State::Normal},
        {"an empty size gives the default", {"0", "0", "0", "6000", "0"}, kDefault, FrameWindow::State::Normal},
        {"a state out of range is maximised", {"0", "0", "9000", "6000", "7"}, {0, 0, 9000, 6000},
         FrameWindow::State::Maximised},
        {"huge values do not overflow", {"2147483000", "2147483000", "2147483000", "2147483000", "0"},
         {0, 0, 7680, 5760}, FrameWindow::State::Normal},
        // clang-format on
    };
    for (const Row& row : rows) {
        const auto placement = RestoreFrom(row.stored);
        EXPECT_EQ(placement.rect, row.expected) << row.name;
        EXPECT_EQ(placement.state, row.state) << row.name;
    }
}

TEST_F(WindowPlacementTest, WhatIsStoredIsWhatIsRestored)
{
    const auto config = std::make_shared<CConfiguration>("Zentavo");
    // This predicate accepts every rectangle, so Restore gives back exactly what was stored.
    const CWindowPlacement placement(config, kScreen, [](const Twips::Rect&) { return true; });
    placement.StoreNormal({1230, 456, 7890, 6543});
    EXPECT_EQ(placement.Restore().rect, (Twips::Rect{1230, 456, 7890, 6543}));
    EXPECT_EQ(placement.Restore().state, FrameWindow::State::Normal);
    // Maximised keeps the last normal placement and stores only the state.
    placement.StoreState(FrameWindow::State::Maximised);
    EXPECT_EQ(placement.Restore().rect, (Twips::Rect{1230, 456, 7890, 6543}));
    EXPECT_EQ(config->GetValue("mdiMain", "State", ""), "2");
    EXPECT_EQ(config->GetValue("mdiMain", "Left", ""), "1230");
}

} // namespace
