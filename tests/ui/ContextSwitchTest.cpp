// The switch of the current module shared by New Game, Open Game and the command line.
#include "UiFixture.h"

#include "core/MMain.h"
#include "ui/CContextSwitch.h"

namespace {

using ContextSwitchTest = UiFixture;

// Switching from one current module to another deactivates the old one before the progress window
// is loaded, then activates the new one behind that window; the listener hears two NewContext
// events in all.
TEST_F(ContextSwitchTest, AnotherModuleDropsTheCurrentOneFirstThenActivatesBehindTheProgressWindow)
{
    const auto first = AddModule("qxm_a", "Module A");
    const auto second = AddModule("qxm_b", "Module B");
    const CContextSwitch change(nullptr);
    ASSERT_TRUE(change.SwitchTo(first));
    // Clearing the log and draining the listener here keeps the first switch out of what is
    // checked, so only the second switch's steps and events are compared.
    log_->clear();
    listener_->Take();

    EXPECT_TRUE(change.SwitchTo(second));
    EXPECT_EQ(GetApp()->Context(), second);
    EXPECT_EQ(*log_, (CallLog{"Deactivate qxm_a", "Progress Load", "Progress Show", "Activate qxm_b",
                              "Progress Loading Module B", "Progress Hide", "Progress Unload"}));
    EXPECT_EQ(listener_->Take(), (std::vector<std::string>{"NewContext", "NewContext"}));
}

// A switch to the module that is already current succeeds without deactivating, activating,
// showing progress or telling the listener anything.
TEST_F(ContextSwitchTest, TheCurrentModuleStaysWithoutAnotherActivation)
{
    const auto module = AddModule("qxm_a", "Module A");
    const CContextSwitch change(nullptr);
    ASSERT_TRUE(change.SwitchTo(module));
    log_->clear();
    listener_->Take();
    EXPECT_TRUE(change.SwitchTo(module));
    EXPECT_TRUE(log_->empty());
    EXPECT_TRUE(listener_->Take().empty());
}

TEST_F(ContextSwitchTest, AFailedActivationLeavesNoModuleNoProgressWindowAndSaysWhichModuleOnce)
{
    const auto first = AddModule("qxm_a", "Module A");
    const auto damaged = AddModule("qxm_b", "Damaged Module");
    // A non-empty failActivation makes the fake module's activation fail with that text, which
    // then appears as the reason in the message.
    damaged->failActivation = "Invalid picture";
    const CContextSwitch change(nullptr);
    ASSERT_TRUE(change.SwitchTo(first));
    log_->clear();
    listener_->Take();

    // The failed module is deactivated before the progress window hides, so no half-activated
    // module is left and the current module stays null.
    EXPECT_FALSE(change.SwitchTo(damaged));
    EXPECT_EQ(GetApp()->Context(), nullptr);
    EXPECT_EQ(*log_, (CallLog{"Deactivate qxm_a", "Progress Load", "Progress Show", "Activate qxm_b",
                              "Progress Loading Damaged Module", "Deactivate qxm_b", "Progress Hide",
                              "Progress Unload"}));
    // Told once that the old module went; the damaged one was never announced.
    EXPECT_EQ(listener_->Take(), (std::vector<std::string>{"NewContext"}));
    ASSERT_EQ(messages_->Shown().size(), 1u);
    EXPECT_NE(messages_->Shown()[0].text.find("\"Damaged Module\" could not be loaded"), std::string::npos);
    EXPECT_NE(messages_->Shown()[0].text.find("Invalid picture"), std::string::npos);
    EXPECT_EQ(messages_->Shown()[0].title, "Zentavo");
    EXPECT_EQ(messages_->Shown()[0].icon, MessageBoxIcon::Exclamation);

    // The module can be tried again once mended.
    damaged->failActivation.clear();
    // Once failActivation is cleared, the same module switches in; the failure leaves nothing that
    // blocks a later try.
    EXPECT_TRUE(change.SwitchTo(damaged));
}

TEST_F(ContextSwitchTest, DropEmptiesTellsAndDeactivatesInThatOrder)
{
    const auto module = AddModule("qxm_a", "Module A");
    const CContextSwitch change(nullptr);
    ASSERT_TRUE(change.SwitchTo(module));
    log_->clear();
    listener_->Take();
    // Each event is logged together with whether a module is current at that moment, so the log
    // shows the event comes after the module is emptied and before it is deactivated.
    listener_->OnEvent = [this](const std::string& event) {
        log_->push_back(event + (GetApp()->Context() ? " with a module" : " without a module"));
    };
    change.Drop();
    EXPECT_EQ(*log_, (CallLog{"NewContext without a module", "Deactivate qxm_a"}));
    change.Drop(); // nothing current: nothing happens
    // The log still holds only the two entries of the first Drop.
    EXPECT_EQ(log_->size(), 2u);
}

} // namespace
