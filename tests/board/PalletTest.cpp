// The token palette: one tab per category, the column of token buttons and its scrolling,
// the palette's width, and drags of a token started one clock tick after the press.
#include "ClockTick.h"
#include "RecordingPointer.h"
#include "board/CDragDropMgr.h"
#include "board/UPallet.h"
#include "core/CClock.h"
#include "core/MMain.h"
#include "core/ModuleDefinitionValues.h"
#include "model/TestContext.h"
#include "platform/drag/DragLoop.h"
#include "platform/drag/DropTarget.h"
#include "platform/drag/ModalDragLoop.h"
#include "platform/geometry/Twips.h"
#include "platform/pictures/ImageList.h"
#include "platform/text/WindowsFont.h"
#include "platform/windows/Screen.h"
#include "support/DragScript.h"
#include "support/TestRoot.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CTokenBase.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Palette pictures are 20 x 16, so a token button is 28 x 24; the tab strip's borders take 4.
constexpr int kButtonWidth = 28;
// A 20 x 16 palette picture gives a 28 x 24 button, which the width and scroll checks use.
constexpr int kButtonHeight = 24;
constexpr int kBorders = 4;
// The scroll buttons' width; with them the expected palette width is 2 x 4 + 28 + 15 - 4 = 47.
constexpr int kScrollButtonWidth = 15;

// Stands in for the board: takes every drop and writes down the palette's token it saw.
class Board final : public QWidget, public DropTarget {
public:
    // Placed beside the palette, at 300, 100, so a drag can leave the palette and enter it.
    Board()
    {
        setGeometry(300, 100, 200, 200);
        show();
    }
    void DragOver(const std::string&, int&, int, int, float, float, int state) override
    {
        // Records only on entering, so each drag adds at most one enter line.
        if (state == kEnter) {
            seen.push_back("enter " + PaletteToken());
        }
    }
    void Drop(const std::string&, int&, int, int, float, float) override { seen.push_back("drop " + PaletteToken()); }

    std::vector<std::string> seen;

private:
    static std::string PaletteToken()
    {
        // The source is read from the root's drag manager while the drag runs; a source that is
        // not a palette gives "no palette".
        const auto* palette = dynamic_cast<const UPallet*>(GetApp()->DragDropMgr()->Source());
        return palette != nullptr ? palette->DragTokenId() : "no palette";
    }
};

// A picture token that counts how often its category is asked.
class CountingToken final : public CTokenBase {
public:
    explicit CountingToken(int& asked) : asked_(asked) {}

    const std::string& Category() const override
    {
        ++asked_;
        return CTokenBase::Category();
    }
    std::shared_ptr<const std::string> SharedCategory() const override
    {
        ++asked_;
        return CTokenBase::SharedCategory();
    }
    std::string Class() const override { return "CEmptyToken"; }
    std::string DefaultCaption(const IGameContext*) const override { return ""; }
    std::string DefaultData() const override { return ""; }
    void HandleRightClick(CActionMgr&, const std::shared_ptr<CUnit>&) override {}

private:
    int& asked_;
};

class PalletTest : public testing::Test {
protected:
    // The root gets a drag manager with its own recording pointer and the test's manual clock; the
    // palette member is created before this body runs.
    PalletTest()
    {
        TestRoot{.dragDropMgr = [] { return std::make_shared<CDragDropMgr>(std::make_shared<RecordingPointer>()); },
                 .time = time}
            .Start();
        DragLoop::Install(std::make_shared<ModalDragLoop>());
        QCursor::setPos(DragScript::Nowhere());
    }
    ~PalletTest() override
    {
        DragLoop::Install(nullptr);
        DisposeApp();
    }

    // Makes the module of the tokens (id and category, each with a palette picture under
    // its id) current and tells the palette.
    void UseModule(
        const std::vector<std::pair<std::string, std::string>>& tokens,
        const std::function<std::shared_ptr<CTokenBase>()>& make = [] { return std::make_shared<CEmptyToken>(); },
        QSize pictureSize = {20, 16})
    {
        // Tokens are numbered from 1 in list order; each is 40 x 30 with all region values -1, and
        // its palette picture is keyed "P" plus its id.
        auto list = std::make_shared<CVector<IToken>>();
        auto images = std::make_shared<ImageList>();
        images->SetImageWidth(pictureSize.width());
        images->SetImageHeight(pictureSize.height());
        QImage picture(pictureSize, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        std::int16_t index = 0;
        for (const auto& [id, category] : tokens) {
            auto token = make();
            token->Constructor(id, ++index, std::make_shared<const std::string>(category), "Caption of " + id, "P" + id,
                               40, 30, -1, -1, -1, -1);
            list->AddItem(token);
            images->Add("P" + id, picture);
        }
        auto module = std::make_shared<TestContext>(list);
        module->SetPalletImgLst(images);
        GetApp()->SetContext(module);
        // The palette rebuilds only on this notification; setting the context alone would leave
        // its old tabs and buttons.
        palette->NotifyContextChanged();
    }
    // Tokens "T1" to "Tn" of one category.
    static std::vector<std::pair<std::string, std::string>> Category(const std::string& category, int count)
    {
        std::vector<std::pair<std::string, std::string>> tokens;
        for (int number = 1; number <= count; ++number) {
            tokens.emplace_back(category + std::to_string(number), category);
        }
        return tokens;
    }

    void Show(int height)
    {
        palette->Widget()->move(0, 0);
        // The widget takes the palette's own Width, so the width tests measure the palette's
        // choice and not the test's.
        palette->Widget()->resize(palette->Width(), height);
        palette->Widget()->show();
    }

    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (int index = 1; index <= palette->CategoryTabs().Count(); ++index) {
            tabs.push_back(palette->CategoryTabs().Key(index));
        }
        return tabs;
    }
    // "key image tooltip" of each button, "pressed" added to a pressed one.
    std::vector<std::string> Buttons() const
    {
        const Toolbar& buttons = palette->TokenButtons();
        std::vector<std::string> shown;
        for (int index = 1; index <= buttons.ButtonCount(); ++index) {
            shown.push_back(buttons.Key(index) + " " + buttons.ImageKey(index) + " " + buttons.ToolTip(index) +
                            (buttons.Pressed(index) ? " pressed" : ""));
        }
        return shown;
    }

    static void Send(QWidget* widget, QEvent::Type type, QPoint point)
    {
        // A press holds the left button; for any other type no button is held.
        QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    QPoint ButtonCentre(int index) const
    {
        const PixelRect place = palette->TokenButtons().ButtonRect(index);
        // Integer halves: a 28 x 24 rectangle at 0, 24 gives the centre 14, 36.
        return {place.left + place.width / 2, place.top + place.height / 2};
    }
    void PressToken(int index) const
    {
        Send(palette->TokenButtons().Widget(), QEvent::MouseButtonPress, ButtonCentre(index));
    }
    void ReleaseToken(int index) const
    {
        Send(palette->TokenButtons().Widget(), QEvent::MouseButtonRelease, ButtonCentre(index));
    }
    void ClickTab(int index) const
    {
        const PixelRect place = palette->CategoryTabs().TabRect(index);
        const QPoint centre(place.left + place.width / 2, place.top + place.height / 2);
        // A press and a release at the tab's centre, like a mouse click.
        Send(palette->CategoryTabs().Widget(), QEvent::MouseButtonPress, centre);
        Send(palette->CategoryTabs().Widget(), QEvent::MouseButtonRelease, centre);
    }
    // Turns the wheel over the token frame by the angle (120 = one notch away from the user).
    // A real turn over the column reaches the frame too, since the column leaves the wheel
    // alone; Qt passes a sent one to no parent.
    void Wheel(int angle) const
    {
        QWidget* column = palette->TokenFrame().Widget();
        const QPointF at(2, 2);
        // The vertical delta carries the angle; the position 2, 2 lies inside the frame.
        QWheelEvent event(at, column->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(column, &event);
    }
    // QAbstractButton::click does nothing on a disabled button, which the scroll tests rely on at
    // the column's ends.
    static void Click(const ArrowButton& button) { static_cast<QAbstractButton*>(button.Widget())->click(); }
    // Negative once the column has scrolled: -24 after one step.
    int ColumnTop() const { return palette->TokenButtons().Place().top; }

    void Tick() const { ClockTick(*time); }

    std::shared_ptr<ManualClock> time = std::make_shared<ManualClock>();
    // Member initialisation runs before the constructor body, so the palette exists before the
    // root is started.
    std::shared_ptr<UPallet> palette = UPallet::Create();
};

} // namespace

TEST_F(PalletTest, EachCategoryGetsOneTabInTheOrderItFirstAppears)
{
    // Tokens with an empty category get no tab; the other categories keep the order they first
    // appear in, and the first is selected.
    UseModule({{"X1", ""}, {"I1", "Infantry"}, {"A1", "Armour"}, {"I2", "Infantry"}, {"A2", "Armour"}, {"X2", ""}});
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Infantry", "Armour"}));
    EXPECT_EQ(palette->CategoryTabs().SelectedIndex(), 1);
    EXPECT_TRUE(palette->CategoryTabs().Highlighted(1));
    EXPECT_FALSE(palette->CategoryTabs().Highlighted(2));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"I1 PI1 Caption of I1", "I2 PI2 Caption of I2"}));

    ClickTab(2);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"A1 PA1 Caption of A1", "A2 PA2 Caption of A2"}));
    EXPECT_TRUE(palette->CategoryTabs().Highlighted(2));
    EXPECT_FALSE(palette->CategoryTabs().Highlighted(1));
}

TEST_F(PalletTest, EachTokenIsAskedItsCategoryAFewTimesHoweverManyCategoriesTheModuleHas)
{
    // Building the palette costs what its tokens cost: never every category's walk over
    // every token.
    constexpr int kTokens = 2000;
    std::vector<std::pair<std::string, std::string>> tokens;
    // Every token has its own category, so a walk over all tokens per category would ask 2000 x
    // 2000 times.
    for (int number = 1; number <= kTokens; ++number) {
        tokens.emplace_back("T" + std::to_string(number), "Category " + std::to_string(number));
    }
    int asked = 0;
    UseModule(tokens, [&asked] { return std::make_shared<CountingToken>(asked); });
    EXPECT_EQ(palette->CategoryTabs().Count(), kTokens);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"T1 PT1 Caption of T1"}));
    // At most three asks per token, 6000 in all.
    EXPECT_LE(asked, 3 * kTokens);
}

TEST_F(PalletTest, AColumnOfThousandsOfTokensDecodesOnlyThePicturesItShows)
{
    // A picture is decoded when first drawn: a column of 2000 buttons about 20 pixels
    // apart in a palette 300 pixels high draws a few dozen of them.
    constexpr int kTokens = 2000;
    UseModule(Category("T", kTokens));
    int decoded = 0;
    auto images = std::make_shared<ImageList>();
    images->SetImageWidth(20);
    images->SetImageHeight(16);
    for (int number = 1; number <= kTokens; ++number) {
        // Each deferred picture counts itself when it is decoded.
        images->AddDeferred("PT" + std::to_string(number), [&decoded] {
            ++decoded;
            QImage picture(20, 16, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            return picture;
        });
    }
    std::dynamic_pointer_cast<TestContext>(GetApp()->Context())->SetPalletImgLst(images);
    palette->NotifyContextChanged();
    Show(300);
    // Grabbing forces a paint, which decodes the pictures of the visible buttons.
    const QImage painted = palette->Widget()->grab().toImage();
    EXPECT_GT(decoded, 0);
    EXPECT_LT(decoded, 50);
}

TEST_F(PalletTest, WithoutModuleOrTokensThePaletteIsEmpty)
{
    UseModule(Category("A", 3));
    // A module whose only token has no category empties the palette as fully as no module.
    UseModule({{"X1", ""}});
    EXPECT_TRUE(Tabs().empty());
    EXPECT_TRUE(Buttons().empty());

    UseModule(Category("A", 3));
    GetApp()->SetContext(nullptr);
    palette->NotifyContextChanged();
    EXPECT_TRUE(Tabs().empty());
    EXPECT_TRUE(Buttons().empty());
    // With no module the token frame is also hidden.
    EXPECT_FALSE(palette->TokenFrame().Visible());
}

TEST_F(PalletTest, WidthFollowsTheWidestCaptionTheButtonsAndTheScrollButtons)
{
    const std::string longName = "Mechanised infantry of the reserve";
    // A caption widens the palette to a third of the screen at most, borders included,
    // whatever its font.
    const int captionRoom = Twips::ToPixels(Screen::Primary().width) / 3 - 2 * kBorders;
    // The caption's width in 9-point Arial Narrow bold plus 6 pixels, capped at the room.
    const int captionWidth = std::min(
        QFontMetrics(WindowsFont("Arial Narrow", 9, true)).horizontalAdvance(QString::fromStdString(longName)) + 6,
        captionRoom);
    std::string veryLongName;
    // Grows past 100000 characters so the caption is wider than any screen.
    while (veryLongName.size() < 100000) {
        veryLongName += longName + " ";
    }
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> tokens;
        int expected;
    };
    const std::vector<Row> rows = {
        {"short captions, the column fits", Category("A", 2), 2 * kBorders + kButtonWidth},
        {"short captions, the column scrolls", Category("A", 12),
         2 * kBorders + kButtonWidth + kScrollButtonWidth - kBorders},
        {"a long caption", {{"L1", longName}}, 2 * kBorders + captionWidth},
        {"a caption wider than the screen", {{"L1", veryLongName}}, 2 * kBorders + captionRoom},
    };
    for (const Row& row : rows) {
        UseModule(row.tokens);
        Show(200);
        EXPECT_EQ(palette->Width(), row.expected) << row.what;
        // The first tab is the palette's width less 4.
        EXPECT_EQ(palette->CategoryTabs().TabRect(1).width, row.expected - kBorders) << row.what;
    }
}

// The widest palette there can be: pictures at the largest palette side a module may declare
// in a column that scrolls, or a caption wider than any screen. Either stays within a third
// of the screen, and the pictures within a third of the smallest screen served (640 x 480).
TEST_F(PalletTest, ThePaletteIsAtMostAThirdOfTheScreenWide)
{
    constexpr int kSmallestScreenWidth = 640;
    const int side = ModuleDefinitionValues::kMaxPalletSide;
    std::string endless;
    while (endless.size() < 100000) {
        endless += "Mechanised infantry of the reserve ";
    }
    UseModule(Category("A", 12), [] { return std::make_shared<CEmptyToken>(); }, {side, side});
    Show(200);
    // With side S this is 8 + S + 8 + 15 - 4 = S + 27: borders, a button of the picture plus 8,
    // and the scroll buttons.
    EXPECT_EQ(palette->Width(), 2 * kBorders + side + 8 + kScrollButtonWidth - kBorders);
    EXPECT_LE(palette->Width(), kSmallestScreenWidth / 3);
    // The same bound for the actual screen, then again for the endless caption below.
    EXPECT_LE(palette->Width(), Twips::ToPixels(Screen::Primary().width) / 3);
    UseModule({{"L1", endless}});
    Show(200);
    EXPECT_LE(palette->Width(), Twips::ToPixels(Screen::Primary().width) / 3);
}

TEST_F(PalletTest, AColumnTooLongScrollsByOneButtonBetweenItsEnds)
{
    UseModule(Category("A", 10));
    Show(200);
    const ArrowButton& up = palette->ScrollUpButton();
    const ArrowButton& down = palette->ScrollDownButton();
    ASSERT_TRUE(up.Visible() && down.Visible());
    EXPECT_FALSE(up.Enabled());
    EXPECT_TRUE(down.Enabled());
    EXPECT_EQ(ColumnTop(), 0);
    EXPECT_EQ(up.Place().top, 0);
    EXPECT_EQ(down.Place().top + down.Height(), palette->TokenFrame().Height());
    EXPECT_GE(up.Place().left, kButtonWidth) << "beside the column";

    const int frame = palette->TokenFrame().Height();
    int clicks = 0;
    while (down.Enabled()) {
        // Down stays enabled only while the column's bottom, 10 buttons of 24, is still below the
        // frame.
        EXPECT_GT(ColumnTop() + 10 * kButtonHeight, frame) << "the column's bottom is still below the frame";
        Click(down);
        ++clicks;
        // Each click moves the column up by exactly one button.
        EXPECT_EQ(ColumnTop(), -kButtonHeight * clicks);
        EXPECT_TRUE(up.Enabled());
    }
    EXPECT_LE(ColumnTop() + 10 * kButtonHeight, frame);
    Click(down);
    EXPECT_EQ(ColumnTop(), -kButtonHeight * clicks) << "a disabled button does nothing";

    while (up.Enabled()) {
        Click(up);
    }
    EXPECT_EQ(ColumnTop(), 0);
    EXPECT_TRUE(down.Enabled());
}

TEST_F(PalletTest, TheWheelScrollsTheColumnRowByRowAsFarAsTheScrollButtonsGo)
{
    UseModule(Category("A", 10));
    Show(200);
    // Only the last click's top counts: the furthest the down button goes.
    int bottom = 0; // the column's top when the down button has scrolled it to its end
    while (palette->ScrollDownButton().Enabled()) {
        Click(palette->ScrollDownButton());
        bottom = ColumnTop();
    }
    while (palette->ScrollUpButton().Enabled()) {
        Click(palette->ScrollUpButton());
    }
    ASSERT_LT(bottom, 0);

    struct Row {
        const char* what;
        int angle;
        int top;
    };
    const std::vector<Row> rows = {
        {"one notch towards the user", -120, -kButtonHeight},
        {"half a notch does nothing yet", -60, -kButtonHeight},
        {"the other half makes it one", -60, -2 * kButtonHeight},
        {"one notch away", 120, -kButtonHeight},
        {"far down stops where the down button stops", -120 * 50, bottom},
        {"far up stops at the top", 120 * 50, 0},
    };
    for (const Row& row : rows) {
        Wheel(row.angle);
        EXPECT_EQ(ColumnTop(), row.top) << row.what;
        EXPECT_EQ(palette->ScrollUpButton().Enabled(), row.top < 0) << row.what;
        EXPECT_EQ(palette->ScrollDownButton().Enabled(), row.top > bottom) << row.what;
    }
}

TEST_F(PalletTest, SwitchingCategoriesKeepsThePalettesWidth)
{
    auto tokens = Category("A", 2);
    const auto second = Category("B", 12);
    tokens.insert(tokens.end(), second.begin(), second.end());
    UseModule(tokens);
    Show(200);
    const int width = palette->Width();
    // The width fits the 12-button column's scroll buttons even while the 2-button category shows.
    EXPECT_EQ(width, 2 * kBorders + kButtonWidth + kScrollButtonWidth - kBorders)
        << "room for the scroll buttons of the long column";
    for (const int tab : {2, 1}) {
        ClickTab(tab);
        EXPECT_EQ(palette->Width(), width) << "tab " << tab;
    }
    // The width stays, but the short column shows no scroll buttons.
    EXPECT_FALSE(palette->ScrollUpButton().Visible()) << "the short column needs no scrolling";
}

TEST_F(PalletTest, AColumnThatFitsHasNoScrollButtons)
{
    UseModule(Category("A", 3));
    Show(400);
    EXPECT_FALSE(palette->ScrollUpButton().Visible());
    EXPECT_FALSE(palette->ScrollDownButton().Visible());
    EXPECT_EQ(ColumnTop(), 0);
    EXPECT_EQ(palette->TokenButtons().Place().width, kButtonWidth);
    // Three buttons fill 3 x 24 = 72 pixels of a 400-pixel palette.
    EXPECT_EQ(palette->TokenButtons().Place().height, 3 * kButtonHeight);
}

TEST_F(PalletTest, OnlyAClickOnAnotherTabChangesTheCategory)
{
    auto tokens = Category("A", 10);
    const auto second = Category("B", 10);
    tokens.insert(tokens.end(), second.begin(), second.end());
    UseModule(tokens);
    Show(200);
    Click(palette->ScrollDownButton());

    ClickTab(1);
    // The column stays scrolled after a click on the tab already selected.
    EXPECT_EQ(ColumnTop(), -kButtonHeight) << "a click on the current tab changes nothing";

    // The arrow, End and Tab keys sent to the tab strip leave the selection alone.
    for (const int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_Tab}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(palette->CategoryTabs().Widget(), &press);
    }
    EXPECT_EQ(palette->CategoryTabs().SelectedIndex(), 1) << "the keyboard changes nothing";

    ClickTab(2);
    EXPECT_EQ(palette->CategoryTabs().SelectedIndex(), 2);
    EXPECT_EQ(palette->TokenButtons().Key(1), "B1");
    // Switching categories resets the scroll to the top.
    EXPECT_EQ(ColumnTop(), 0) << "a new category starts at the top";
}

TEST_F(PalletTest, APressStartsTheDragAtTheNextTickAndTheButtonComesBackUnpressed)
{
    UseModule(Category("A", 3));
    Show(300);
    Board board;
    const std::vector<std::string> before = Buttons();
    DragScript script;
    // Queued before the press; the modal loop plays it when the tick starts the drag.
    script.MoveTo(board, {10, 10})
        .Then([&] {
            // During the drag the pressed token's button shows pressed.
            EXPECT_EQ(Buttons()[1], "A2 PA2 Caption of A2 pressed");
            EXPECT_TRUE(GetApp()->DragDropMgr()->DragInProgress());
        })
        .ReleaseAt(board, {10, 10});

    PressToken(2);
    // The press only schedules one clock call; the drag itself waits for the tick.
    EXPECT_EQ(GetApp()->Clock()->PendingCount(), 1) << "nothing happens inside the press";
    EXPECT_TRUE(board.seen.empty());
    Tick();
    EXPECT_EQ(board.seen, (std::vector<std::string>{"enter A2", "drop A2"}));
    EXPECT_EQ(palette->DragTokenId(), "A2");
    // Once the drop is done, every button is unpressed again.
    EXPECT_EQ(Buttons(), before);
    EXPECT_FALSE(GetApp()->DragDropMgr()->DragInProgress());
}

TEST_F(PalletTest, ADragReleasedOutsideLeavesTheButtonUnpressed)
{
    UseModule(Category("A", 3));
    Show(300);
    Board board;
    const std::vector<std::string> before = Buttons();
    DragScript script;
    script.MoveTo(board, {10, 10}).ReleaseAt(DragScript::Nowhere());
    PressToken(1);
    Tick();
    // Released outside: the board saw the enter but no drop, and the button is back up.
    EXPECT_EQ(board.seen, (std::vector<std::string>{"enter A1"}));
    EXPECT_EQ(Buttons(), before);
}

TEST_F(PalletTest, AQuickClickOrARefusalStartsNoDrag)
{
    UseModule(Category("A", 3));
    Show(300);
    Board board;
    const std::vector<std::string> before = Buttons();

    PressToken(1);
    // Released before the tick, so the scheduled call finds no press and starts no drag.
    ReleaseToken(1);
    Tick();
    EXPECT_TRUE(board.seen.empty()) << "released before the tick";
    EXPECT_EQ(palette->DragTokenId(), "");
    EXPECT_EQ(Buttons(), before);

    int asked = 0;
    // The handler gets cancel set to false and refuses by setting it to true.
    palette->SetBeginDragHandler([&](bool& cancel) {
        EXPECT_FALSE(cancel);
        ++asked;
        cancel = true;
    });
    PressToken(2);
    EXPECT_EQ(asked, 1);
    // A refused press schedules nothing on the clock.
    EXPECT_EQ(GetApp()->Clock()->PendingCount(), 0) << "refused: no deferred call";
    ReleaseToken(2);
    EXPECT_EQ(Buttons(), before);
}
