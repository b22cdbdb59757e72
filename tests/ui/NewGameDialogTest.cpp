// The New Game dialog on real widgets: the module list it shows, how a module is chosen,
// and the image list it borrows for one Display.
#include "MenuFixture.h"

#include "core/MMain.h"
#include "modules/CImageListMgr.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "support/ModalAnswerer.h"
#include "ui/frmNewGame.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A picture of one colour with a light grey corner pixel.
std::shared_ptr<Picture> PictureOf(QRgb colour, int side = 32)
{
    // The light grey corner at (0,0) is the pixel that the transparency test expects to come out
    // clear.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(192, 192, 192));
    return std::make_shared<Picture>(image);
}

QListWidget& List(QWidget& modal)
{
    return *modal.findChild<QListWidget*>();
}

std::vector<std::string> Texts(const QListWidget& list)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row) {
        texts.push_back(list.item(row)->text().toStdString());
    }
    return texts;
}

// "none" stands for an empty selection, so tests can compare it as a plain string.
std::string Selected(const QListWidget& list)
{
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? "none" : selected.front()->text().toStdString();
}

// The centre of the row's item, and a point of the list beside every item.
QPoint CentreOf(QListWidget& list, int row)
{
    return list.visualItemRect(list.item(row)).center();
}

// This point is 3 pixels inside the bottom right of the viewport. It relies on no item reaching
// that corner.
QPoint EmptySpot(QListWidget& list)
{
    return {list.viewport()->width() - 3, list.viewport()->height() - 3};
}

// The modules are added as B, A, C, so the manager's order differs from alphabetical order. C's
// picture is 48 pixels wide, while the others are 32.
class NewGameDialogTest : public testing::Test, public MenuFixture {
protected:
    NewGameDialogTest()
    {
        AddModule("B").picture = PictureOf(qRgb(0, 0, 255));
        AddModule("A").picture = PictureOf(qRgb(255, 0, 0));
        AddModule("C").picture = PictureOf(qRgb(0, 255, 0), 48);
    }

    // This destructor runs before MenuFixture's, while the answerer and dialog still exist.
    ~NewGameDialogTest() override
    {
        EXPECT_EQ(answerer_.Unanswered(), 0);
        EXPECT_TRUE(answerer_.AllAnswered());
    }

    ModalAnswerer answerer_;
    frmNewGame dialog_;
};

// SelectedGameId gives the module's Id, "B", not its caption "Module B".
TEST_F(NewGameDialogTest, ListsTheModulesInTheManagersOrderWithTheFirstSelectedAndEnterTakesIt)
{
    answerer_.Queue([](QWidget& modal) {
        EXPECT_EQ(Texts(List(modal)), (std::vector<std::string>{"Module B", "Module A", "Module C"}));
        EXPECT_EQ(Selected(List(modal)), "Module B");
        EXPECT_EQ(modal.focusWidget(), &List(modal));
        ModalAnswerer::PressKey(modal, Qt::Key_Return);
    });
    EXPECT_EQ(dialog_.Display(), DialogResult::Ok);
    EXPECT_EQ(dialog_.SelectedGameId(), "B");
    EXPECT_EQ(answerer_.Seen(), std::vector<std::string>{" New Game"});
}

// Right moves the selection from row 0 to row 1 without any click first, because the list already
// has the focus.
TEST_F(NewGameDialogTest, TheListHasTheFocusSoTheArrowKeysChooseAtOnce)
{
    answerer_.Queue([](QWidget& modal) {
        ModalAnswerer::PressKey(modal, Qt::Key_Right);
        EXPECT_EQ(Selected(List(modal)), "Module A");
        ModalAnswerer::PressKey(modal, Qt::Key_Return);
    });
    EXPECT_EQ(dialog_.Display(), DialogResult::Ok);
    EXPECT_EQ(dialog_.SelectedGameId(), "A");
}

// A double click on row 2 ends the dialog with Ok even though row 0 was selected.
TEST_F(NewGameDialogTest, ADoubleClickOnAModuleTakesItWhateverWasSelected)
{
    answerer_.Queue([](QWidget& modal) {
        QListWidget& list = List(modal);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 2));
    });
    EXPECT_EQ(dialog_.Display(), DialogResult::Ok);
    EXPECT_EQ(dialog_.SelectedGameId(), "C");
}

// Clicking row 1 selects A and clicking the empty spot clears the selection. A double click on the
// empty spot brings A back and does not close the dialog.
TEST_F(NewGameDialogTest, ADoubleClickBesideTheModulesSelectsTheLastChoiceAgainAndKeepsTheDialogOpen)
{
    answerer_.Queue([](QWidget& modal) {
        QListWidget& list = List(modal);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, EmptySpot(list));
        EXPECT_EQ(Selected(list), "none");
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, EmptySpot(list));
        EXPECT_TRUE(modal.isVisible());
        EXPECT_EQ(Selected(list), "Module A");
        ModalAnswerer::ClickButton(modal, "&OK");
    });
    EXPECT_EQ(dialog_.Display(), DialogResult::Ok);
    EXPECT_EQ(dialog_.SelectedGameId(), "A");
}

// Nothing reaches the fixture's message box, so the refused OK is silent.
TEST_F(NewGameDialogTest, OkWithNothingSelectedKeepsTheDialogOpenWithoutAMessage)
{
    answerer_.Queue([](QWidget& modal) {
        QListWidget& list = List(modal);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, EmptySpot(list));
        ModalAnswerer::ClickButton(modal, "&OK");
        EXPECT_TRUE(modal.isVisible());
        ModalAnswerer::ClickButton(modal, "&Cancel");
    });
    EXPECT_EQ(dialog_.Display(), DialogResult::Cancel);
    EXPECT_TRUE(messages->shown.empty());
}

// Each pass first confirms B with Enter. The Cancel that follows must then reset SelectedGameId to
// "" rather than keep B.
TEST_F(NewGameDialogTest, CancelEscAndTheCloseBoxLeaveNoModuleChosen)
{
    const std::vector<std::pair<const char*, ModalAnswerer::Answer>> ways{
        {"Cancel button", [](QWidget& modal) { ModalAnswerer::ClickButton(modal, "&Cancel"); }},
        {"Esc", [](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Escape); }},
        {"close box", [](QWidget& modal) { modal.close(); }},
    };
    for (const auto& [way, answer] : ways) {
        SCOPED_TRACE(way);
        answerer_.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Return); });
        ASSERT_EQ(dialog_.Display(), DialogResult::Ok);
        answerer_.Queue(answer);
        EXPECT_EQ(dialog_.Display(), DialogResult::Cancel);
        EXPECT_EQ(dialog_.SelectedGameId(), "");
    }
}

// Within the icon of row 0 at the list's icon size, the grey corner has alpha 0 while pixel (5,5)
// keeps the module's blue.
TEST_F(NewGameDialogTest, LightGreyOfTheModulePicturesIsTransparent)
{
    answerer_.Queue([](QWidget& modal) {
        QListWidget& list = List(modal);
        const QImage icon = list.item(0)->icon().pixmap(list.iconSize()).toImage();
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(icon.pixel(5, 5), qRgb(0, 0, 255));
        ModalAnswerer::ClickButton(modal, "&Cancel");
    });
    dialog_.Display();
}

// Taking a list from the pool after each Display gives one with index 1 and no images. Releasing
// it again here lets the second round start from the same pool.
TEST_F(NewGameDialogTest, TheBorrowedImageListIsBackInThePoolEmptyAfterEachDisplay)
{
    for (int display = 1; display <= 2; ++display) {
        answerer_.Queue([](QWidget& modal) { ModalAnswerer::ClickButton(modal, "&Cancel"); });
        dialog_.Display();
        const auto pool = GetApp()->ImageListMgr();
        const auto list = pool->GetImageList();
        EXPECT_EQ(list->Index(), 1);
        EXPECT_EQ(list->Count(), 0);
        pool->ReleaseImageList(list);
    }
}

// Removing B and adding D gives A, C, D. The earlier click on C is not carried over, and the first
// row is selected again.
TEST_F(NewGameDialogTest, EachDisplayShowsTheModulesAsTheyAreThenWithTheFirstSelected)
{
    answerer_.Queue([](QWidget& modal) {
        QListWidget& list = List(modal);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 2));
        ModalAnswerer::ClickButton(modal, "&Cancel");
    });
    dialog_.Display();
    moduleList->modules.erase(moduleList->modules.begin());
    AddModule("D");
    answerer_.Queue([](QWidget& modal) {
        EXPECT_EQ(Texts(List(modal)), (std::vector<std::string>{"Module A", "Module C", "Module D"}));
        EXPECT_EQ(Selected(List(modal)), "Module A");
        ModalAnswerer::ClickButton(modal, "&Cancel");
    });
    dialog_.Display();
}

// An empty Picture and a null picture both leave the module listed without an icon, and Enter
// still picks B.
TEST_F(NewGameDialogTest, AModuleWithoutAPictureIsListedWithoutAnIcon)
{
    moduleList->modules.front()->picture = std::make_shared<Picture>();
    moduleList->modules.back()->picture = nullptr;
    answerer_.Queue([](QWidget& modal) {
        QListWidget& list = List(modal);
        EXPECT_EQ(Texts(list), (std::vector<std::string>{"Module B", "Module A", "Module C"}));
        EXPECT_TRUE(list.item(0)->icon().isNull());
        EXPECT_FALSE(list.item(1)->icon().isNull());
        EXPECT_TRUE(list.item(2)->icon().isNull());
        ModalAnswerer::PressKey(modal, Qt::Key_Return);
    });
    EXPECT_EQ(dialog_.Display(), DialogResult::Ok);
    EXPECT_EQ(dialog_.SelectedGameId(), "B");
}

// With an empty list Enter leaves the dialog open, and only Esc ends it, with Cancel.
TEST_F(NewGameDialogTest, WithoutModulesOnlyCancelEndsTheDialog)
{
    moduleList->modules.clear();
    answerer_.Queue([](QWidget& modal) {
        EXPECT_EQ(List(modal).count(), 0);
        ModalAnswerer::PressKey(modal, Qt::Key_Return);
        EXPECT_TRUE(modal.isVisible());
        ModalAnswerer::PressKey(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog_.Display(), DialogResult::Cancel);
}

} // namespace
