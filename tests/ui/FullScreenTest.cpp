// The full-screen view in its real window on the offscreen screen: the board's picture
// shrunk to fit and centred, and its two snapshots after an activation, on a clock that
// moves only when the test says so.
#include "MenuFixture.h"

#include "core/CClock.h"
#include "core/CControlHost.h"
#include "core/CDebug.h"
#include "core/FBoardMdc.h"
#include "core/MMain.h"
#include "model/TestContext.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureBox.h"
#include "platform/runtime/Timer.h"
#include "support/ManualClock.h"
#include "support/ModalAnswerer.h"
#include "ui/frmFullScreen.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// The board as the view uses it: each PaintToPbox leaves a picture of the map's size in
// the box, the first one red, every later one blue.
class PaintingBoard final : public FBoardMdc {
public:
    static constexpr QRgb kFirst = qRgb(200, 0, 0);
    static constexpr QRgb kLater = qRgb(0, 0, 200);

    int width = 100;
    int height = 100;
    int paints = 0;

    void PaintToPbox(PictureBox& box) override { box.Resize(width, height, ++paints == 1 ? kFirst : kLater); }

    void Load() override {}
    void Show() override {}
    void Hide() override {}
    void Unload() override {}
    float Height() const override { return static_cast<float>(height * 15); }
    float Width() const override { return static_cast<float>(width * 15); }
    int UpdateLock() const override { return 0; }
    void SetUpdateLock(int) override {}
};

class FullScreenTest : public testing::Test, public MenuFixture {
protected:
    FullScreenTest()
    {
        mainMdi->boardMdc = board;
        GetApp()->SetContext(module);
    }

    // The current module's board picture, in pixels; the board paints at the same size.
    void SetMapSize(int width, int height) const
    {
        module->SetMapPicture(std::make_shared<Picture>(QImage(width, height, QImage::Format_ARGB32)));
        board->width = width;
        board->height = height;
    }

    // Lets the manual clock move on and delivers what is due.
    void Wait(std::chrono::milliseconds time) const
    {
        now->Advance(time);
        clock->HandleTimer();
    }

    static QWidget& SnapshotBox(QWidget& view) { return *view.findChild<QWidget*>(); }

    // The colour in the middle of the snapshot box as it shows on the screen.
    static QRgb ShownColour(QWidget& view)
    {
        QWidget& box = SnapshotBox(view);
        return box.grab().toImage().pixel(box.width() / 2, box.height() / 2);
    }

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::shared_ptr<TestContext> module = std::make_shared<TestContext>(std::make_shared<CVector<IToken>>());
    std::shared_ptr<PaintingBoard> board = std::make_shared<PaintingBoard>();
    std::shared_ptr<ManualClock> now = std::make_shared<ManualClock>();
    std::shared_ptr<CClock> clock =
        std::make_shared<CClock>(std::make_shared<Timer>(), std::make_shared<CDebug>(folder.Path()), now);
    std::shared_ptr<frmFullScreen> view = std::make_shared<frmFullScreen>(clock);
    ModalAnswerer answerer;
};

} // namespace

TEST_F(FullScreenTest, TheBoardCoversTheScreenShrunkToFitButNeverEnlargedAndCentred)
{
    struct Row {
        const char* behaviour;
        int mapWidth, mapHeight;
        QRect box;
    };
    const int w = screen.width();
    const int h = screen.height();
    const Row rows[] = {
        {"a smaller map keeps its size", w / 2, h / 2, QRect(w / 4, h / 4, w / 2, h / 2)},
        {"twice as wide: half the size", 2 * w, h, QRect(0, h / 4, w, h / 2)},
        {"too tall: the height decides", w / 2, 2 * h, QRect(3 * w / 8, 0, w / 4, h)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        SetMapSize(row.mapWidth, row.mapHeight);
        answerer.Queue([&](QWidget& shown) {
            EXPECT_EQ(shown.geometry(), screen);
            EXPECT_EQ(SnapshotBox(shown).geometry(), row.box);
            ModalAnswerer::PressKey(shown, Qt::Key_Escape);
        });
        view->Display();
        EXPECT_TRUE(answerer.AllAnswered());
    }
}

TEST_F(FullScreenTest, TheSnapshotComesHalfASecondAndOneSecondAfterTheViewIsActivated)
{
    SetMapSize(200, 100);
    const auto buffer = GetApp()->Controls()->GetControlAs<PictureBox>("picImageBuffer");
    answerer.Queue([&](QWidget& shown) {
        EXPECT_EQ(clock->PendingCount(), 1);
        EXPECT_NE(ShownColour(shown), PaintingBoard::kFirst);
        Wait(499ms);
        EXPECT_EQ(board->paints, 0);
        Wait(1ms);
        EXPECT_EQ(board->paints, 1);
        EXPECT_EQ(ShownColour(shown), PaintingBoard::kFirst);
        EXPECT_EQ(QSize(buffer->Width(), buffer->Height()), QSize(50, 50));
        Wait(500ms);
        EXPECT_EQ(board->paints, 2);
        EXPECT_EQ(ShownColour(shown), PaintingBoard::kLater);
        Wait(10s);
        EXPECT_EQ(board->paints, 2);
        ModalAnswerer::PressKey(shown, Qt::Key_Escape);
    });
    view->Display();
    EXPECT_TRUE(answerer.AllAnswered());
    EXPECT_EQ(board->paints, 2);
}

TEST_F(FullScreenTest, ARefreshDueAfterEscNeitherPaintsNorShowsTheView)
{
    SetMapSize(200, 100);
    answerer.Queue([](QWidget& shown) { ModalAnswerer::PressKey(shown, Qt::Key_Escape); });
    view->Display();
    ASSERT_EQ(clock->PendingCount(), 1);
    Wait(1s);
    EXPECT_EQ(clock->PendingCount(), 0);
    EXPECT_EQ(board->paints, 0);
    EXPECT_EQ(answerer.Seen().size(), 1u);
}

TEST_F(FullScreenTest, WithoutABoardPictureNothingShows)
{
    view->Display();
    EXPECT_TRUE(answerer.Seen().empty());
}
