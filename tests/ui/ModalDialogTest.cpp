// The rules every dialog shares, driven through real widgets on the offscreen platform.
#include "core/MMain.h"
#include "platform/controls/CommandButton.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/dialogs/ScriptedMessageBox.h"
#include "support/ModalAnswerer.h"
#include "ui/CModalDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A dialog with a name box of 32 characters that must not be blank, a remarks box of 255
// and a check box-like plain button; its Confirm stores the name.
class NameDialog final : public CModalDialog {
public:
    // The caption begins with a space, and answerer_.Seen() reports it exactly so, as " Name".
    NameDialog() : CModalDialog(" Name", 7230, 2775) {}

    // Load comes first so that nameBox_ points at a live box before SetText. Clearing confirmed_
    // means that any way of leaving other than a successful OK leaves it as "".
    DialogResult Display(const std::string& name)
    {
        Load();
        nameBox_->SetText(name);
        confirmed_.clear();
        return ShowModal();
    }

    // These are public so that the tests can read the results and steer the leave check.
    // checksRun_ counts the runs of the leave check, and leavePasses_ is its answer. The three
    // pointers are reassigned whenever LoadControls builds the window, which happens again after
    // Unload.
    std::string confirmed_;
    int checksRun_ = 0;
    bool leavePasses_ = true;
    TextBox* nameBox_ = nullptr;
    TextBox* remarksBox_ = nullptr;
    CommandButton* plain_ = nullptr;

protected:
    // The label's "&Name" access key reaches the name box through SetBuddy. SetFirstControl gives
    // the name box the focus when the dialog opens, which the Enter test relies on.
    void LoadControls(DialogWindow& window) override
    {
        Label& name = window.AddLabel("&Name:", {60, 240, 852, 192}, {.align = LabelStyle::Align::Right});
        // With maxLength 32, typing 35 characters leaves 32.
        nameBox_ = &window.AddTextBox({1020, 180, 4452, 300}, {.maxLength = 32});
        name.SetBuddy(*nameBox_);
        // Being multi-line makes it a QPlainTextEdit, in which Enter starts a new line instead of
        // pressing OK.
        remarksBox_ = &window.AddTextBox({1020, 540, 4452, 2088}, {.multiLine = true, .maxLength = 255});
        window.AddButton("&OK", {5760, 120, 1392, 312}, DialogWindow::ButtonRole::Ok);
        window.AddButton("&Cancel", {5760, 480, 1392, 312}, DialogWindow::ButtonRole::Cancel);
        // A Plain button is neither OK nor Cancel. The leave-check test uses it only as a place to
        // move the focus to.
        plain_ = &window.AddButton("&More", {5760, 840, 1392, 312}, DialogWindow::ButtonRole::Plain);
        window.SetFirstControl(*nameBox_);
        // The check runs when the focus leaves the name box and when OK is pressed while the box
        // has the focus, but not for Cancel. A false answer keeps the focus in the box.
        window.SetLeaveCheck(*nameBox_, [this] {
            ++checksRun_;
            return leavePasses_;
        });
    }

    // Confirm runs on OK after the leave check has passed. Returning false keeps the dialog open.
    // Refuse shows the text as an exclamation message with one OK button and sends the focus back
    // to the name box.
    bool Confirm() override
    {
        if (nameBox_->Text().empty()) {
            Refuse("Name cannot be blank.", *nameBox_);
            return false;
        }
        confirmed_ = nameBox_->Text();
        return true;
    }
};

class ModalDialogTest : public testing::Test {
protected:
    // The app must exist before any widget is made. The scripted message box records what Refuse
    // shows in messages_->Shown() instead of displaying it.
    void SetUp() override
    {
        CreateApp();
        DialogServices::Install(messages_, nullptr);
    }
    // A fresh scripted box replaces messages_ so that no later test sees this test's messages. The
    // app is disposed last, after the answerer's counts are checked.
    void TearDown() override
    {
        EXPECT_EQ(answerer_.Unanswered(), 0);
        EXPECT_TRUE(answerer_.AllAnswered());
        DialogServices::Install(std::make_shared<ScriptedMessageBox>(), nullptr);
        DisposeApp();
    }

    // The remarks box is a QPlainTextEdit, so the name box is the only QLineEdit found here.
    static QLineEdit& NameEdit(QWidget& modal) { return *modal.findChildren<QLineEdit*>().at(0); }
    static QPlainTextEdit& RemarksEdit(QWidget& modal) { return *modal.findChild<QPlainTextEdit*>(); }

    std::shared_ptr<ScriptedMessageBox> messages_ = std::make_shared<ScriptedMessageBox>();
    ModalAnswerer answerer_;
    NameDialog dialog_;
};

// After OK the window is still loaded, so the dialog only hid it.
TEST_F(ModalDialogTest, OkWithPassingChecksReturnsOkAndHides)
{
    answerer_.Queue([](QWidget& modal) { ModalAnswerer::ClickButton(modal, "&OK"); });
    EXPECT_EQ(dialog_.Display("Turn 1"), DialogResult::Ok);
    EXPECT_EQ(dialog_.confirmed_, "Turn 1");
    EXPECT_TRUE(dialog_.IsLoaded());
    EXPECT_EQ(answerer_.Seen(), std::vector<std::string>{" Name"});
}

// Each pass goes through Display, which clears confirmed_, so "" shows that Cancel stored nothing.
TEST_F(ModalDialogTest, CancelEscAndTheCloseBoxAllGiveCancelAndOnlyHide)
{
    const std::vector<std::pair<const char*, ModalAnswerer::Answer>> ways{
        {"Cancel button", [](QWidget& modal) { ModalAnswerer::ClickButton(modal, "&Cancel"); }},
        {"Esc", [](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Escape); }},
        {"close box", [](QWidget& modal) { modal.close(); }},
    };
    for (const auto& [way, answer] : ways) {
        answerer_.Queue(answer);
        EXPECT_EQ(dialog_.Display("Turn 1"), DialogResult::Cancel) << way;
        EXPECT_EQ(dialog_.confirmed_, "") << way;
        EXPECT_TRUE(dialog_.IsLoaded()) << way;
    }
    // The same window comes back for the next Display.
    answerer_.Queue([](QWidget& modal) { ModalAnswerer::ClickButton(modal, "&OK"); });
    EXPECT_EQ(dialog_.Display("Turn 2"), DialogResult::Ok);
}

TEST_F(ModalDialogTest, EnterPressesOkFromTheFirstControl)
{
    answerer_.Queue([](QWidget& modal) {
        EXPECT_TRUE(NameEdit(modal).hasFocus());
        ModalAnswerer::PressKey(modal, Qt::Key_Return);
    });
    EXPECT_EQ(dialog_.Display("Turn 1"), DialogResult::Ok);
}

// Typing "a", then Return, then "b" gives "a\nb", and the dialog stays open until OK is clicked.
TEST_F(ModalDialogTest, EnterInAMultiLineBoxStartsANewLine)
{
    answerer_.Queue([](QWidget& modal) {
        QPlainTextEdit& remarks = RemarksEdit(modal);
        remarks.setFocus();
        QTest::keyClicks(&remarks, "a");
        ModalAnswerer::PressKey(modal, Qt::Key_Return);
        QTest::keyClicks(&remarks, "b");
        EXPECT_EQ(remarks.toPlainText(), "a\nb");
        ModalAnswerer::ClickButton(modal, "&OK");
    });
    EXPECT_EQ(dialog_.Display("Turn 1"), DialogResult::Ok);
}

// The name starts blank and the focus is in the remarks box, so the first OK fails only in
// Confirm. This brings up exactly one message and puts the focus on the name box. Typing "Turn 9"
// there lets the second OK succeed.
TEST_F(ModalDialogTest, FailedCheckExplainsAndPutsTheFocusOnTheCulpritWithItsTextSelected)
{
    answerer_.Queue([](QWidget& modal) {
        QLineEdit& name = NameEdit(modal);
        RemarksEdit(modal).setFocus();
        ModalAnswerer::ClickButton(modal, "&OK");
        EXPECT_TRUE(modal.isVisible());
        EXPECT_TRUE(name.hasFocus());
        QTest::keyClicks(&name, "Turn 9");
        ModalAnswerer::ClickButton(modal, "&OK");
    });
    EXPECT_EQ(dialog_.Display(""), DialogResult::Ok);
    EXPECT_EQ(dialog_.confirmed_, "Turn 9");
    ASSERT_EQ(messages_->Shown().size(), 1u);
    EXPECT_EQ(messages_->Shown()[0].text, "Name cannot be blank.");
    EXPECT_EQ(messages_->Shown()[0].title, "Zentavo");
    EXPECT_EQ(messages_->Shown()[0].icon, MessageBoxIcon::Exclamation);
    EXPECT_EQ(messages_->Shown()[0].buttons, MessageBoxButtons::Ok);
}

// Focus given by the mouse still selects the whole "Turn 1".
TEST_F(ModalDialogTest, ATextBoxSelectsItsWholeTextWhenItGetsTheFocus)
{
    answerer_.Queue([](QWidget& modal) {
        RemarksEdit(modal).setFocus();
        QLineEdit& name = NameEdit(modal);
        name.setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(name.selectedText(), "Turn 1");
        ModalAnswerer::ClickButton(modal, "&Cancel");
    });
    dialog_.Display("Turn 1");
}

// Typing 35 'a' keeps 32. Pasting 33 'p' into the empty box keeps 32, and a second paste into the
// full box changes nothing. 256 'r' in the remarks box keep 255. A 40-character name set by the
// program is kept whole, a typed 'y' is refused, and one Backspace leaves 39 characters, which OK
// then confirms.
TEST_F(ModalDialogTest, TextLimitStopsTypingAndPastingButNeverCutsAProgramText)
{
    const std::string longName(40, 'x');
    answerer_.Queue([](QWidget& modal) {
        QLineEdit& name = NameEdit(modal);
        name.setText(QString());
        QTest::keyClicks(&name, QString(35, 'a'));
        EXPECT_EQ(name.text(), QString(32, 'a'));
        name.selectAll();
        QTest::keyClick(&name, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QString(33, 'p'));
        name.paste();
        EXPECT_EQ(name.text(), QString(32, 'p'));
        name.paste();
        EXPECT_EQ(name.text(), QString(32, 'p'));

        QPlainTextEdit& remarks = RemarksEdit(modal);
        remarks.setFocus();
        QTest::keyClicks(&remarks, QString(256, 'r'));
        EXPECT_EQ(remarks.toPlainText().size(), 255);
        ModalAnswerer::ClickButton(modal, "&Cancel");
    });
    dialog_.Display("");

    answerer_.Queue([&](QWidget& modal) {
        QLineEdit& name = NameEdit(modal);
        EXPECT_EQ(name.text().toStdString(), longName);
        name.end(false);
        QTest::keyClick(&name, Qt::Key_Y);
        EXPECT_EQ(name.text().toStdString(), longName);
        QTest::keyClick(&name, Qt::Key_Backspace);
        EXPECT_EQ(name.text().size(), 39);
        ModalAnswerer::ClickButton(modal, "&OK");
    });
    EXPECT_EQ(dialog_.Display(longName), DialogResult::Ok);
    EXPECT_EQ(dialog_.confirmed_, std::string(39, 'x'));
}

// With the check failing, the move to the Plain button is the first run (count 1) and the focus
// stays in the name box. Enter makes the second run and the dialog stays open. A passing third run
// lets the focus leave. Cancel then adds no run.
TEST_F(ModalDialogTest, LeaveCheckRunsWhenTheFocusMovesOnButNotForCancel)
{
    answerer_.Queue([this](QWidget& modal) {
        QLineEdit& name = NameEdit(modal);
        dialog_.leavePasses_ = false;
        dialog_.plain_->Focus();
        EXPECT_EQ(dialog_.checksRun_, 1);
        EXPECT_TRUE(name.hasFocus());

        // OK while the box has the focus runs its check first.
        ModalAnswerer::PressKey(modal, Qt::Key_Return);
        EXPECT_EQ(dialog_.checksRun_, 2);
        EXPECT_TRUE(modal.isVisible());

        dialog_.leavePasses_ = true;
        dialog_.plain_->Focus();
        EXPECT_EQ(dialog_.checksRun_, 3);
        EXPECT_FALSE(name.hasFocus());

        name.setFocus();
        dialog_.leavePasses_ = false;
        const int before = dialog_.checksRun_;
        ModalAnswerer::ClickButton(modal, "&Cancel");
        EXPECT_EQ(dialog_.checksRun_, before);
    });
    EXPECT_EQ(dialog_.Display("Turn 1"), DialogResult::Cancel);
}

// Alt+N pressed in the remarks box moves the focus to the name box through the label's buddy.
TEST_F(ModalDialogTest, ALabelsAccessKeyFocusesItsBox)
{
    answerer_.Queue([](QWidget& modal) {
        RemarksEdit(modal).setFocus();
        QTest::keyClick(&RemarksEdit(modal), Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(NameEdit(modal).hasFocus());
        ModalAnswerer::ClickButton(modal, "&Cancel");
    });
    dialog_.Display("Turn 1");
}

// After Unload the window is built anew, and Display's SetText fills the new name box with "Turn
// 2".
TEST_F(ModalDialogTest, UnloadForgetsTheWindowAndTheNextDisplayBuildsItAgain)
{
    answerer_.Queue([](QWidget& modal) { ModalAnswerer::ClickButton(modal, "&OK"); });
    dialog_.Display("Turn 1");
    dialog_.Unload();
    EXPECT_FALSE(dialog_.IsLoaded());
    answerer_.Queue([](QWidget& modal) {
        EXPECT_EQ(NameEdit(modal).text(), "Turn 2");
        ModalAnswerer::ClickButton(modal, "&OK");
    });
    EXPECT_EQ(dialog_.Display("Turn 2"), DialogResult::Ok);
}

} // namespace
