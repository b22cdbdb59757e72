// korvel played with a module whose token picture passes the check of its start but is
// damaged further in: New Game succeeds, the palette draws, and the user is told of the
// picture once, however often and wherever it is drawn.
#include "DefinitionText.h"
#include "PackedFileBuilder.h"
#include "support/TestPictures.h"

#include "board/UPallet.h"
#include "core/CClock.h"
#include "core/IAsyncEvent.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "platform/controls/Toolbar.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/dialogs/ScriptedFileDialog.h"
#include "platform/dialogs/ScriptedMessageBox.h"
#include "platform/pictures/ImageList.h"
#include "platform/runtime/EventLoop.h"
#include "support/ModalAnswerer.h"
#include "support/ProgramHome.h"
#include "support/StartedProgram.h"
#include "ui/CPictureLossNotice.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A bitmap's headers whole, its pixels cut off: the start that activation checks is sound.
std::string DamagedBitmap()
{
    // Keeps 54 bytes, the BMP file header and info header together, and drops every pixel after
    // them.
    constexpr std::size_t kHeaders = 54;
    return TestPictures::Bytes("BMP", 32, 30).substr(0, kHeaders);
}

// T1 and T2 share the damaged member, so one notice must cover a picture that two tokens use; T3
// uses the sound token.bmp, to show that the rest of the module still draws.
std::string ModuleFile()
{
    DefinitionText definition;
    definition.Installed = true;
    definition.UniqueId = "LOSS";
    definition.Title = "Damaged Pictures";
    definition.Tabs =
        DefinitionText::Category("Units", DefinitionText::Token("T1", "Image", "", "1", "pieces/damaged.bmp") +
                                              DefinitionText::Token("T2", "Image", "", "1", "pieces/damaged.bmp") +
                                              DefinitionText::Token("T3", "Image", "", "1", "token.bmp"));
    return PackedFileBuilder::Module({{"module.def", definition.Text(), true},
                                      {"board.bmp", TestPictures::Bytes("BMP", 200, 150), true},
                                      {"new.bmp", TestPictures::Bytes("BMP", 32, 32), true},
                                      {"token.bmp", TestPictures::Bytes("BMP", 32, 30), true},
                                      {"pieces/damaged.bmp", DamagedBitmap(), true}});
}

// File > New Game, as the menu runs it.
void ChooseNewGame(const mdiMain& main)
{
    // The first menu of the menu bar is File and its first action is New Game; aboutToShow is
    // emitted before the action is triggered, as opening the menu would.
    auto* window = qobject_cast<QMainWindow*>(main.AsOwner().widget);
    QMenu* file = window->menuBar()->actions().front()->menu();
    emit file->aboutToShow();
    file->actions().front()->trigger();
}

// A call of the clock, to know when the calls queued before it have run.
class ClockProbe final : public IAsyncEvent {
public:
    // The flag is what RunQueued waits on; the event id and data are ignored.
    void Invoke(std::int32_t /*eventId*/, const std::string& /*data*/) override { invoked = true; }
    bool invoked = false;
};

// Runs the window events and the clock's calls that are queued now, and what runs once each
// of them has settled.
void RunQueued()
{
    const auto probe = std::make_shared<ClockProbe>();
    // A zero delay still puts the probe behind the calls already queued on the clock, so it runs
    // only after them.
    GetApp()->Clock()->InvokeAfter(0, probe, 1, "");
    // qWaitFor spins the event loop until the probe has run or its timeout passes; a failure here
    // is a fatal assertion in a helper, so it returns from RunQueued only and the test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe->invoked; }));
    // Then runs the window events that those clock calls posted.
    EventLoop::ProcessPending(false);
}

} // namespace

TEST(PictureLossTest, APictureDamagedPastItsStartIsToldOnceAndThePaletteAndGameGoOn)
{
    const ProgramHome home;
    // The module is written before the program starts, so start-up finds it.
    home.WriteFile("modules/loss.qxm", ModuleFile());
    const auto messages = std::make_shared<ScriptedMessageBox>();
    // Installed before start-up; messages records each box the program would show, and the test
    // reads it instead of a screen.
    DialogServices::Install(messages, std::make_shared<ScriptedFileDialog>());
    {
        const auto program = StartedProgram(home.Path());
        const mdiMain& main = *program->MainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.AsOwner().widget));
        EventLoop::ProcessPending(false);

        ModalAnswerer answerer;
        // Return answers the modal that New Game opens.
        answerer.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Return); });
        ChooseNewGame(main);
        ASSERT_NE(GetApp()->Game(), nullptr) << "no game started";
        // Nothing is told yet: the damaged member passed the check of its start and no picture has
        // been drawn. front() is reached only when the expectation fails, so only on a non-empty
        // list.
        EXPECT_TRUE(messages->Shown().empty()) << messages->Shown().front().text;

        // The palette draws its buttons; the damaged picture is lost when first drawn.
        const UPallet& palette = *main.Pallet();
        ASSERT_EQ(palette.TokenButtons().ButtonCount(), 3);
        // grab renders the palette offscreen, which is the first draw of the damaged picture.
        palette.Widget()->grab();
        // The notice may come after the paint returns, so the test waits for it instead of
        // checking at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages->Shown().empty(); })) << "nothing told";
        // These checks hold for each message, so two messages would pass here; the count is
        // checked below.
        for (const MessageBoxRequest& told : messages->Shown()) {
            EXPECT_EQ(told.title, "Zentavo");
            EXPECT_EQ(told.icon, MessageBoxIcon::Exclamation);
            EXPECT_NE(told.text.find("'pieces/damaged.bmp'"), std::string::npos) << told.text;
            EXPECT_NE(told.text.find("'Damaged Pictures'"), std::string::npos) << told.text;
            EXPECT_NE(told.text.find("it is damaged in the module file."), std::string::npos) << told.text;
        }

        // Drawn again, and by every list that has it: told no more.
        const auto module = GetApp()->Context();
        // Three more paints, each asking two other lists for tokens that use the damaged picture;
        // RunQueued after each lets a late notice reach messages before the count is checked.
        for (int paint = 0; paint < 3; ++paint) {
            palette.Widget()->grab();
            EXPECT_TRUE(module->UnitImgLst()->Image("T2").isNull());
            EXPECT_TRUE(module->DragImgLst()->Image("T1").isNull());
            RunQueued();
        }
        // One message in all, although two tokens use the picture and it was drawn again through
        // the unit, drag and palette lists.
        EXPECT_EQ(messages->Shown().size(), 1u);

        // The rest of the module shows, and the program goes on: a new game starts.
        EXPECT_FALSE(module->PalletImgLst()->Image("T3").isNull());
        answerer.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Return); });
        // A second New Game with its own queued Return; a game still starts and nothing is told
        // again.
        ChooseNewGame(main);
        palette.Widget()->grab();
        RunQueued();
        EXPECT_NE(GetApp()->Game(), nullptr);
        EXPECT_EQ(messages->Shown().size(), 1u);

        // Quit is queued before Run enters the loop, so Run returns at once and the program ends
        // the usual way inside the scope.
        QTimer::singleShot(0, [] { EventLoop::Quit(); });
        program->Run();
    }
}

TEST(PictureLossTest, TheMessageNamesAFewPicturesAndCountsTheRest)
{
    // At most three names are given: the last case names three and counts 2 more. An empty module
    // name drops the module's phrase, and only the start of each text is compared.
    const struct {
        std::string module;
        std::vector<std::string> pictures;
        std::string start;
    } cases[] = {
        {"M", {"a.bmp"}, "The picture 'a.bmp' of the module 'M' cannot be shown: it is damaged in the module file"},
        {"M", {"a.bmp", "b.bmp"}, "The pictures 'a.bmp' and 'b.bmp' of the module 'M' cannot be shown: "},
        {"", {"a.bmp", "b.bmp", "c.bmp"}, "The pictures 'a.bmp', 'b.bmp' and 'c.bmp' cannot be shown: "},
        {"M", {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"}, "The pictures 'a.bmp', 'b.bmp', 'c.bmp' and 2 more of "},
    };
    for (const auto& loss : cases) {
        std::vector<CPictureLossNotice::LostPicture> pictures;
        for (const std::string& name : loss.pictures) {
            pictures.push_back({name, PictureLoss::Reason::Damaged});
        }
        const std::string text = CPictureLossNotice::Text(loss.module, pictures);
        EXPECT_TRUE(text.starts_with(loss.start)) << text;
    }
}

// Each reason in a player's words, told once for all the pictures it holds for.
TEST(PictureLossTest, TheMessageSaysWhyOnceForEachReason)
{
    using enum PictureLoss::Reason;
    const std::string one = ".\n\nThe pieces that use it are shown without it.";
    // The closing sentence is singular only when exactly one picture is lost: the case with
    // big.gif, a.bmp and b.bmp ends with this one although big.gif stands alone.
    const std::string many = ".\n\nThe pieces that use them are shown without them.";
    // Reasons are grouped and given in a fixed order, damaged, too large, then out of memory,
    // whatever the order of the list: x.jpg, a.bmp, g.gif comes out as a.bmp, g.gif, x.jpg. The
    // three-names limit holds within each group, as the seven-picture case shows with 'and 2 more
    // are damaged'.
    const struct {
        std::string module;
        std::vector<CPictureLossNotice::LostPicture> pictures;
        std::string text;
    } cases[] = {
        {"M",
         {{"a.bmp", Damaged}},
         "The picture 'a.bmp' of the module 'M' cannot be shown: it is damaged in the module file" + one},
        {"M",
         {{"a.gif", TooLarge}},
         "The picture 'a.gif' of the module 'M' cannot be shown: it is too large to be shown at the size of its "
         "pieces" +
             one},
        {"M",
         {{"a.jpg", OutOfMemory}},
         "The picture 'a.jpg' of the module 'M' cannot be shown: it needs more memory than is free" + one},
        {"M",
         {{"a.bmp", ModuleChanged}},
         "The picture 'a.bmp' of the module 'M' cannot be shown: it is in a module file that changed while in use" +
             one},
        {"",
         {{"a.gif", TooLarge}, {"b.gif", TooLarge}},
         "The pictures 'a.gif' and 'b.gif' cannot be shown: they are too large to be shown at the size of their "
         "pieces" +
             many},
        {"M",
         {{"a.jpg", OutOfMemory}, {"b.jpg", OutOfMemory}},
         "The pictures 'a.jpg' and 'b.jpg' of the module 'M' cannot be shown: they need more memory than is free" +
             many},
        {"M",
         {{"big.gif", TooLarge}, {"a.bmp", Damaged}, {"b.bmp", Damaged}},
         "Some pictures of the module 'M' cannot be shown: 'a.bmp' and 'b.bmp' are damaged in the module file; "
         "'big.gif' is too large to be shown at the size of its pieces" +
             many},
        {"",
         {{"x.jpg", OutOfMemory}, {"a.bmp", Damaged}, {"g.gif", TooLarge}},
         "Some pictures cannot be shown: 'a.bmp' is damaged in the module file; 'g.gif' is too large to be shown at "
         "the size of its pieces; 'x.jpg' needs more memory than is free" +
             many},
        {"M",
         {{"a.bmp", Damaged},
          {"b.bmp", Damaged},
          {"c.bmp", Damaged},
          {"d.bmp", Damaged},
          {"e.bmp", Damaged},
          {"x.jpg", OutOfMemory},
          {"y.jpg", OutOfMemory}},
         "Some pictures of the module 'M' cannot be shown: 'a.bmp', 'b.bmp', 'c.bmp' and 2 more are damaged in the "
         "module file; 'x.jpg' and 'y.jpg' need more memory than is free" +
             many},
    };
    for (const auto& loss : cases) {
        EXPECT_EQ(CPictureLossNotice::Text(loss.module, loss.pictures), loss.text);
    }
}
