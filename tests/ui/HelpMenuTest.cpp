// The Help menu: About alone shows, and it opens the About box whatever is current.
#include "MenuFixture.h"

#include "core/MMain.h"
#include "ui/CHelpMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class HelpMenuTest : public testing::Test, public MenuFixture {
protected:
    HelpMenuTest()
    {
        menu_->Constructor(*items_);
        AddModule("A");
    }

    std::shared_ptr<CVector<MenuItem>> items_ = MakeItems(5);
    std::shared_ptr<CHelpMenu> menu_ = std::make_shared<CHelpMenu>();
};

TEST_F(HelpMenuTest, TheOpenMenuListsAboutAlone)
{
    items_->Item(1)->Open();
    EXPECT_EQ(Describe(*items_, {1, 2, 3, 4, 5}),
              (std::vector<std::string>{"&Help", "hidden", "hidden", "hidden", "&About..."}));
    // The hidden link items carry the captions the menu would show.
    EXPECT_EQ(items_->Item(2)->Caption(), "&Email Us...");
    EXPECT_EQ(items_->Item(3)->Caption(), "&Visit Us On The Web...");
}

TEST_F(HelpMenuTest, AboutShowsTheAboutBoxWhateverIsCurrent)
{
    const std::vector<std::pair<const char*, std::function<void()>>> states = {
        {"nothing", [] {}},
        {"a module", [this] { MakeCurrent("A", false); }},
        {"a game", [this] { MakeCurrent("A", true); }},
    };
    for (const auto& [state, enter] : states) {
        SCOPED_TRACE(state);
        enter();
        Choose(*items_->Item(5));
        EXPECT_EQ(TakeLog(), CallLog{"About box"});
    }
}

} // namespace
