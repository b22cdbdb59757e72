// The board's drawing surface: which pixels belong to an item, what one paint pass shows,
// and that the same painting reaches a picture box while the view is hidden.
#include "platform/mapview/MapView.h"
#include "platform/geometry/Twips.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/KeptPictures.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureBox.h"
#include "platform/windows/Screen.h"
#include "support/ProcessStatus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr QRgb kMapGrey = qRgb(100, 100, 100);

// A 20 x 10 picture, white with a magenta (mask) frame 2 pixels wide.
QImage Framed()
{
    QImage square(20, 10, QImage::Format_RGB32);
    square.fill(qRgb(255, 0, 255));
    for (int y = 2; y < 8; ++y) {
        for (int x = 2; x < 18; ++x) {
            square.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return square;
}

// A 20 x 10 icon list holding "SQUARE", the Framed() picture.
std::shared_ptr<ImageList> Icons()
{
    const QImage square = Framed();
    auto list = std::make_shared<ImageList>();
    list->SetImageWidth(20);
    list->SetImageHeight(10);
    list->SetMaskColor(0xFF00FF);
    list->SetUseMaskColor(true);
    list->Add("SQUARE", square);
    return list;
}

// A 20 x 10 picture of one colour whose corner pixels are in the magenta mask colour.
QImage Rounded(QRgb colour)
{
    QImage rounded(20, 10, QImage::Format_RGB32);
    rounded.fill(colour);
    for (const QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9)}) {
        rounded.setPixel(corner, qRgb(255, 0, 255));
    }
    return rounded;
}

// The areas the window system has the widget paint.
class PaintedAreas final : public QObject {
public:
    explicit PaintedAreas(QWidget& widget) { widget.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

    // Waits until the painted areas hold the area, for at most 5 seconds.
    bool WaitFor(const QRegion& area)
    {
        QElapsedTimer waited;
        waited.start();
        while (!area.subtracted(painted).isEmpty() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return area.subtracted(painted).isEmpty();
    }

    QRegion painted;
};

class MapViewTest : public testing::Test {
protected:
    MapViewTest() { Prepare(view); }

    // A 300 x 200 grey map in a 400 x 250 view, the back colour blue, the icons of Icons().
    static void Prepare(MapView& view)
    {
        QImage map(300, 200, QImage::Format_RGB32);
        map.fill(kMapGrey);
        view.SetPicture(std::make_shared<Picture>(map));
        view.SetImageList(Icons());
        view.SetSize(400, 250);
        view.SetBackColor(kBlue);
    }

    static QImage Painted(const MapView& view)
    {
        PictureBox box;
        view.PaintTo(box);
        return box.Picture();
    }
    QImage Painted() const { return Painted(view); }

    MapView view;
};

TEST_F(MapViewTest, ItemsAreHitOnTheirIconSlotAndLabelEdgesIncluded)
{
    view.AddItem({"NOICON", "", "", 100, 50, kRed});
    view.AddItem({"LABEL", "Tank", "SQUARE", 10, 150, kRed});
    const MapViewItem labelled = view.Item("LABEL");

    struct Row {
        int x;
        int y;
        bool hit;
    };
    // The slot of NOICON covers columns 100..119 and rows 50..59 although it shows nothing.
    const std::vector<Row> rows = {
        {100, 50, true},
        {119, 59, true},
        {99, 50, false},
        {120, 55, false},
        {110, 60, false},
        {110, 49, false},
        // LABEL's text lies right of its slot (columns 10..29), vertically centred on it.
        {30, 155, true},
        {9, 155, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(view.ItemAt(row.x, row.y), row.hit) << row.x << "," << row.y;
    }
    EXPECT_EQ(labelled.left, 10);
    EXPECT_EQ(labelled.top, 150);
}

TEST_F(MapViewTest, OnePassPaintsBackColourPictureIconsLabelsAndLinesLast)
{
    view.AddItem({"A", "Tank", "SQUARE", 40, 40, kYellow});
    view.Lines().Add(1);
    view.Lines().Set(1, {200, 100, 260, 100, kGreen, true});
    view.Lines().SetWidth(3);
    view.Lines().Add(2); // hidden

    const QImage image = Painted();
    ASSERT_EQ(image.size(), QSize(400, 250));
    EXPECT_EQ(image.pixel(350, 20), qRgb(0, 0, 255)) << "back colour beyond the picture";
    EXPECT_EQ(image.pixel(150, 150), kMapGrey) << "map picture at (0, 0)";
    EXPECT_EQ(image.pixel(50, 45), qRgb(255, 255, 255)) << "the icon";
    EXPECT_EQ(image.pixel(40, 40), kMapGrey) << "the icon's mask colour shows the map";
    EXPECT_EQ(image.pixel(230, 100), qRgb(0, 255, 0)) << "the line on top";

    // The label: opaque in the back colour, its text in the item's colour.
    int yellow = 0;
    int blue = 0;
    for (int x = 60; x < 100; ++x) {
        const QRgb pixel = image.pixel(x, 45);
        yellow += pixel == qRgb(255, 255, 0) ? 1 : 0;
        blue += pixel == qRgb(0, 0, 255) ? 1 : 0;
    }
    EXPECT_GT(yellow, 0);
    EXPECT_GT(blue, 0);
}

TEST_F(MapViewTest, TransparentLabelsShowTheMapBetweenTheLetters)
{
    view.SetTransparentLabels(true);
    view.AddItem({"A", "Tank", "SQUARE", 40, 40, kYellow});
    const QImage image = Painted();
    int map = 0;
    for (int x = 60; x < 100; ++x) {
        map += image.pixel(x, 45) == kMapGrey ? 1 : 0;
        EXPECT_NE(image.pixel(x, 45), qRgb(0, 0, 255)) << x;
    }
    EXPECT_GT(map, 0);
}

TEST_F(MapViewTest, LaterItemsAreDrawnOverEarlierOnesAndKeepTheirPlaceWhenChanged)
{
    QImage black(20, 10, QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    auto icons = Icons();
    icons->Add("BLACK", black);
    view.SetImageList(icons);
    view.AddItem({"UNDER", "", "BLACK", 40, 40, kRed});
    view.AddItem({"OVER", "", "SQUARE", 40, 40, kRed});
    EXPECT_EQ(Painted().pixel(50, 45), qRgb(255, 255, 255));

    view.SetItem({"UNDER", "", "BLACK", 41, 41, kRed});
    EXPECT_EQ(Painted().pixel(50, 45), qRgb(255, 255, 255)) << "a moved item stays below";
    EXPECT_EQ(Painted().pixel(41, 41), qRgb(0, 0, 0)) << "under the other's mask";
}

TEST_F(MapViewTest, KeysOfOnePictureShareOneIcon)
{
    // 500 keys of one 200 x 100 picture (80 KB): a copy of it for each key would take 40 MB.
    constexpr int kKeys = 500;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    auto icons = std::make_shared<ImageList>();
    icons->SetImageWidth(200);
    icons->SetImageHeight(100);
    icons->Add("K1", picture);
    for (int key = 2; key <= kKeys; ++key) {
        icons->AddShared("K" + std::to_string(key), 1);
    }
    const auto heapInUse = [] {
        const struct mallinfo2 heap = ::mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    const std::size_t before = heapInUse();
    view.SetImageList(icons);
    EXPECT_LT(heapInUse() - before, 10 * 80'000u);

    view.AddItem({"FIRST", "", "K1", 10, 10, kRed});
    view.AddItem({"LAST", "", "K500", 10, 120, kRed});
    EXPECT_EQ(Painted().pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(Painted().pixel(20, 130), qRgb(0, 0, 0));
}

// Views of many distinct pictures, within what the kept pictures hold: 100 of 512 pixels
// (100 MiB) and 5000 of 65 pixels (82 MiB). The first paint decodes each picture once; a
// second paint of the same view decodes nothing.
TEST_F(MapViewTest, ASecondPaintOfTheSameViewDecodesNothing)
{
    struct Case {
        int pictures;
        int side;
    };
    for (const Case& row : {Case{100, 512}, Case{5000, 65}}) {
        auto pictures = std::make_shared<ImageList>();
        pictures->SetImageWidth(row.side);
        pictures->SetImageHeight(row.side);
        int decodes = 0;
        for (int p = 0; p < row.pictures; ++p) {
            pictures->AddDeferred("P" + std::to_string(p), [&decodes, side = row.side, p] {
                ++decodes;
                QImage picture(side, side, QImage::Format_RGB32);
                picture.fill(qRgb(p % 256, p / 256, 7));
                return picture;
            });
        }
        // The items overlap, each a few pixels from the one before: all lie in the view.
        MapView many;
        many.SetImageList(pictures);
        many.SetSize(800, 600);
        for (int p = 0; p < row.pictures; ++p) {
            many.AddItem({"U" + std::to_string(p), "", "P" + std::to_string(p), p % 50 * 4, p / 50 * 4, kRed});
        }
        Painted(many);
        EXPECT_EQ(decodes, row.pictures) << row.side;
        decodes = 0;
        const QImage second = Painted(many);
        EXPECT_EQ(decodes, 0) << row.side;
        const int last = row.pictures - 1;
        EXPECT_EQ(second.pixel(last % 50 * 4 + row.side - 1, last / 50 * 4 + row.side - 1),
                  qRgb(last % 256, last / 256, 7))
            << row.side;
    }
}

// Stacks of opaque and masked icons, with lost pictures among them, look as if each icon
// were drawn whole over the ones before, in a whole paint and in a paint of a part, also
// when the stacks hide more than the view keeps track of.
TEST_F(MapViewTest, StackedIconsLookAsIfEachWereDrawnWholeInTurn)
{
    auto icons = Icons();
    std::vector<std::string> keys = {"SQUARE", "LOST"};
    icons->AddDeferred("LOST", []() -> QImage { throw std::runtime_error("the picture ends before its data does"); });
    for (int shade = 0; shade < 4; ++shade) {
        QImage solid(20, 10, QImage::Format_RGB32);
        solid.fill(qRgb(60 * shade, 255 - 60 * shade, 30));
        keys.push_back("SOLID" + std::to_string(shade));
        icons->Add(keys.back(), solid);
    }
    keys.push_back("ROUNDED");
    icons->Add(keys.back(), Rounded(qRgb(30, 30, 160)));
    view.SetImageList(icons);

    // Each item a few pixels from the one before, in rows that overlap: 300 items, a third
    // of them masked or lost.
    QImage expected(400, 250, QImage::Format_RGB32);
    expected.fill(qRgb(0, 0, 255));
    QPainter painter(&expected);
    painter.fillRect(0, 0, 300, 200, kMapGrey);
    for (int i = 0; i < 300; ++i) {
        const std::string& key = keys[static_cast<std::size_t>(i * 7 % static_cast<int>(keys.size()))];
        const int left = i % 30 * 7 + i / 30 % 3;
        const int top = i / 30 * 5 + i % 4;
        view.AddItem({"U" + std::to_string(i), "", key, left, top, kRed});
        if (key == "LOST") {
            painter.setPen(QColor(255, 0, 0));
            painter.drawRect(left, top, 19, 9);
        } else {
            painter.drawImage(left, top, icons->Image(key));
        }
    }
    painter.end();

    EXPECT_EQ(Painted(), expected);
    for (const QRect& part : {QRect(3, 4, 57, 31), QRect(101, 17, 9, 60)}) {
        QImage painted(400, 250, QImage::Format_RGB32);
        painted.fill(qRgb(0, 0, 0));
        view.Widget()->render(&painted, part.topLeft(), QRegion(part), QWidget::RenderFlags());
        EXPECT_EQ(painted.copy(part), expected.copy(part)) << part.x() << "," << part.y();
    }
}

// A stack of units at one place shows its top unit: the pictures beneath an opaque one are
// not decoded until some of them shows, and a picture with clear pixels hides nothing there.
TEST_F(MapViewTest, PicturesHiddenWholeUnderOpaqueOnesAreNotDecoded)
{
    auto pictures = std::make_shared<ImageList>();
    pictures->SetImageWidth(20);
    pictures->SetImageHeight(10);
    pictures->SetMaskColor(0xFF00FF);
    pictures->SetUseMaskColor(true);
    std::vector<int> decodes(50, 0);
    for (int p = 0; p < 50; ++p) {
        pictures->AddDeferred("P" + std::to_string(p), [&decodes, p] {
            ++decodes[static_cast<std::size_t>(p)];
            QImage picture(20, 10, QImage::Format_RGB32);
            picture.fill(qRgb(p, 0, 0));
            return picture;
        });
    }
    QImage clear(20, 10, QImage::Format_RGB32);
    clear.fill(qRgb(255, 0, 255)); // the mask colour throughout
    pictures->Add("CLEAR", clear);
    view.SetImageList(pictures);
    for (int p = 0; p < 50; ++p) {
        view.AddItem({"U" + std::to_string(p), "", "P" + std::to_string(p), 40, 40, kRed});
    }
    const auto decoded = [&decodes] { return std::count(decodes.begin(), decodes.end(), 1); };

    EXPECT_EQ(Painted().pixel(45, 45), qRgb(49, 0, 0));
    EXPECT_EQ(decoded(), 1) << "only the top picture";

    view.SetItem({"U49", "", "P49", 100, 40, kRed});
    EXPECT_EQ(Painted().pixel(45, 45), qRgb(48, 0, 0));
    EXPECT_EQ(decoded(), 2) << "the one uncovered";

    view.AddItem({"CLEAR", "", "CLEAR", 40, 40, kRed});
    EXPECT_EQ(Painted().pixel(45, 45), qRgb(48, 0, 0)) << "seen through the clear picture";
    EXPECT_EQ(decoded(), 2);
}

// A stack of units whose pictures have clear corners or a clear frame shows its top unit: the
// corners of the one on top hide those beneath but for their own clear corners, and a clear
// frame draws nothing, so once each picture's cover is known a paint draws the top one only.
// Nothing is kept, so each picture drawn is decoded again.
TEST_F(MapViewTest, PicturesUnderOnesWithClearCornersOrFramesAreNotDrawn)
{
    struct Row {
        const char* what;
        QImage picture;
    };
    const std::vector<Row> rows = {
        {"clear corners", Rounded(qRgb(0, 0, 0))},
        {"a clear frame", Framed()},
    };
    for (const Row& row : rows) {
        auto pictures = std::make_shared<ImageList>(0, std::make_shared<KeptPictures>(0));
        pictures->SetImageWidth(20);
        pictures->SetImageHeight(10);
        pictures->SetMaskColor(0xFF00FF);
        pictures->SetUseMaskColor(true);
        int decodes = 0;
        for (int p = 0; p < 50; ++p) {
            pictures->AddDeferred("P" + std::to_string(p), [&decodes, &row, p] {
                ++decodes;
                QImage picture = row.picture.copy();
                QPainter(&picture).fillRect(5, 3, 10, 4, QColor(p, 0, 0));
                return picture;
            });
        }
        MapView stack;
        Prepare(stack);
        stack.SetImageList(pictures);
        for (int p = 0; p < 50; ++p) {
            stack.AddItem({"U" + std::to_string(p), "", "P" + std::to_string(p), p % 10 * 25, p / 10 * 15, kRed});
        }
        Painted(stack);
        EXPECT_EQ(decodes, 50) << row.what << ": each picture shown once, side by side";
        for (int p = 0; p < 50; ++p) {
            stack.MoveItem("U" + std::to_string(p), 40, 40);
        }
        decodes = 0;
        EXPECT_EQ(Painted(stack).pixel(47, 44), qRgb(49, 0, 0)) << row.what;
        EXPECT_EQ(decodes, 1) << row.what << ": only the top picture is drawn";
    }
}

// What hides a unit is all that covers it, however ragged: a stack under an opaque unit stays
// undecoded below a staircase of many more units, whose edges make a region of hundreds of
// rectangles.
TEST_F(MapViewTest, PicturesHiddenWholeUnderManyUnitsAreNotDecoded)
{
    auto pictures = std::make_shared<ImageList>();
    pictures->SetImageWidth(20);
    pictures->SetImageHeight(10);
    std::vector<int> decodes(51, 0);
    for (int p = 0; p <= 50; ++p) {
        pictures->AddDeferred("P" + std::to_string(p), [&decodes, p] {
            ++decodes[static_cast<std::size_t>(p)];
            QImage picture(20, 10, QImage::Format_RGB32);
            picture.fill(qRgb(p, 0, 0));
            return picture;
        });
    }
    QImage solid(20, 10, QImage::Format_RGB32);
    solid.fill(qRgb(0, 200, 0));
    pictures->Add("SOLID", solid);
    view.SetImageList(pictures);
    for (int p = 0; p < 50; ++p) {
        view.AddItem({"U" + std::to_string(p), "", "P" + std::to_string(p), 40, 40, kRed});
    }
    view.AddItem({"COVER", "", "P50", 40, 40, kRed});
    for (int step = 0; step < 150; ++step) {
        view.AddItem({"S" + std::to_string(step), "", "SOLID", 100 + step, 60 + step % 75 + step / 75, kRed});
    }

    const QImage painted = Painted();
    EXPECT_EQ(painted.pixel(45, 45), qRgb(50, 0, 0));
    EXPECT_EQ(decodes[50], 1);
    EXPECT_EQ(std::count(decodes.begin(), decodes.end(), 0), 50) << "none beneath the cover";
}

// A picture with clear pixels is kept once, as the list fits it: a paint holds no copy of its own.
TEST_F(MapViewTest, APictureWithClearPixelsIsKeptOnce)
{
    constexpr int kSide = 512;
    auto pictures = std::make_shared<ImageList>();
    pictures->SetImageWidth(kSide);
    pictures->SetImageHeight(kSide);
    pictures->SetMaskColor(0xFF00FF);
    pictures->SetUseMaskColor(true);
    pictures->AddDeferred("MASKED", [] {
        QImage picture(kSide, kSide, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 255));
        QPainter(&picture).fillRect(8, 8, kSide - 16, kSide - 16, QColor(30, 60, 90));
        return picture;
    });
    MapView masked;
    masked.SetImageList(pictures);
    masked.SetSize(kSide, kSide);
    masked.AddItem({"U", "", "MASKED", 0, 0, kRed});
    const auto heapInUse = [] {
        const struct mallinfo2 heap = ::mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    const std::size_t before = heapInUse();
    const QImage painted = Painted(masked);
    const std::size_t picture = static_cast<std::size_t>(pictures->Image(1).sizeInBytes());
    EXPECT_EQ(KeptPictures::Program()->Bytes(), picture);
    // The painted view and the picture, nothing more.
    const std::size_t grown = heapInUse() - std::min(before, heapInUse());
    EXPECT_LT(grown, static_cast<std::size_t>(painted.sizeInBytes()) + picture + picture / 2)
        << "a paint keeps nothing more";
}

// Units piled in stacks all over a view, each picture with clear corners, so that the
// largest opaque rectangle of the one on top leaves a sliver of each one beneath: a paint
// takes memory for what the view shows, not for the units times the view's area.
TEST(MapViewPeakTest, APaintOfManyStackedUnitsTakesMemoryForTheViewNotForTheUnits)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own memory hides the paint's";
#else
    constexpr int kUnits = 20000;
    constexpr int kColumns = 13;
    constexpr int kRows = 20;
    QImage rounded(40, 24, QImage::Format_RGB32);
    rounded.fill(qRgb(20, 90, 40));
    for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 23), QPoint(39, 23)}) {
        rounded.setPixel(corner, qRgb(255, 0, 255));
    }
    auto pictures = std::make_shared<ImageList>();
    pictures->SetImageWidth(40);
    pictures->SetImageHeight(24);
    pictures->SetMaskColor(0xFF00FF);
    pictures->SetUseMaskColor(true);
    pictures->Add("ROUNDED", rounded);

    struct Row {
        int width;
        int height;
    };
    for (const Row& row : {Row{400, 300}, Row{800, 600}}) {
        MapView view;
        view.SetImageList(pictures);
        view.SetSize(row.width, row.height);
        for (int u = 0; u < kUnits; ++u) {
            view.AddItem({"U" + std::to_string(u), "", "ROUNDED", u % kColumns * 60, u / kColumns % kRows * 30, kRed});
        }
        ResetPeak();
        const long before = StatusKiB("VmRSS:");
        PictureBox box;
        view.PaintTo(box);
        const long peakKiB = StatusKiB("VmHWM:") - before;
        const long painted = static_cast<long>(box.Picture().sizeInBytes()) / 1024;
        EXPECT_LT(peakKiB, 4 * painted + 16 * 1024) << row.width << " x " << row.height;
    }
#endif
}

// Units of one kind share their caption: it is laid out once, and each label holds no layout
// of its own, whatever the font.
TEST_F(MapViewTest, LabelsOfOneCaptionShareOneLayout)
{
    constexpr int kUnits = 20000;
    const auto heapInUse = [] {
        const struct mallinfo2 heap = ::mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    const auto addUnits = [&](MapView& units, const std::string& caption) {
        for (int u = 0; u < kUnits; ++u) {
            units.AddItem({"U" + std::to_string(u), caption, "SQUARE", u % 100 * 3, u / 100, kRed});
        }
    };
    MapView bare;
    Prepare(bare);
    const std::size_t beforeBare = heapInUse();
    addUnits(bare, "");
    const std::size_t bareBytes = heapInUse() - std::min(beforeBare, heapInUse());
    for (const char* font : {"Arial", "Courier New"}) {
        MapView labelled;
        Prepare(labelled);
        const std::size_t before = heapInUse();
        addUnits(labelled, "Panzer Grenadier x12");
        labelled.SetLabelFont(font, 11, true);
        const std::size_t bytes = heapInUse() - std::min(before, heapInUse());
        // Each label keeps its caption, a short text of the heap: nothing more.
        EXPECT_LT(bytes, bareBytes + kUnits * 64) << font << ": a layout of its own for each label";
    }
}

TEST_F(MapViewTest, AChangedItemLooksAsIfItHadBeenAddedSo)
{
    const MapViewItem before{"A", "Tank", "SQUARE", 40, 40, kYellow};
    const std::vector<MapViewItem> changes = {
        {"A", "Tank", "SQUARE", 40, 40, kRed},
        {"A", "Tank", "SQUARE", 90, 70, kYellow},
        {"A", "Heavy tank", "SQUARE", 40, 40, kYellow},
        {"A", "Tank", "", 40, 40, kYellow},
        {"A", "", "SQUARE", 90, 70, kGreen},
    };
    for (const MapViewItem& after : changes) {
        SCOPED_TRACE(after.text + " at " + std::to_string(after.left) + " in " + std::to_string(after.color));
        MapView changed;
        Prepare(changed);
        changed.AddItem(before);
        changed.AddItem({"B", "Gun", "SQUARE", 60, 45, kYellow});
        changed.SetItem(after);
        MapView added;
        Prepare(added);
        added.AddItem(after);
        added.AddItem({"B", "Gun", "SQUARE", 60, 45, kYellow});

        EXPECT_EQ(Painted(changed), Painted(added));
        EXPECT_EQ(changed.Item("A").text, after.text);
        EXPECT_EQ(changed.ItemAt(after.left + 30, after.top + 5), added.ItemAt(after.left + 30, after.top + 5));
    }
}

TEST_F(MapViewTest, EveryChangedItemIsRepaintedHoweverManyChangeAtOnce)
{
    for (int item = 0; item < 300; ++item) {
        view.AddItem({std::to_string(item), "", "SQUARE", item % 15 * 25, item / 15 * 12, kYellow});
    }
    view.Widget()->show();
    PaintedAreas areas(*view.Widget());
    ASSERT_TRUE(areas.WaitFor(QRect(0, 0, 400, 250)));
    for (const int count : {3, 300}) {
        SCOPED_TRACE(count);
        areas.painted = QRegion();
        QRegion changed;
        for (int item = 0; item < count; ++item) {
            view.SetItem({std::to_string(item), "", "SQUARE", item % 15 * 25, item / 15 * 12, kRed});
            changed += QRect(item % 15 * 25, item / 15 * 12, 20, 10);
        }
        EXPECT_TRUE(areas.WaitFor(changed));
    }
}

TEST_F(MapViewTest, RemovedAndClearedItemsAreGoneWithTheirSelection)
{
    view.AddItem({"A", "Tank", "SQUARE", 40, 40, kYellow});
    view.AddItem({"B", "Gun", "SQUARE", 140, 40, kYellow});
    view.SelectItem("A");
    EXPECT_EQ(view.SelectedItem(), "A");
    view.SelectItem("UNKNOWN");
    EXPECT_EQ(view.SelectedItem(), "");

    view.SelectItem("A");
    view.RemoveItem("A");
    EXPECT_EQ(view.SelectedItem(), "");
    EXPECT_FALSE(view.HasItem("A"));
    EXPECT_FALSE(view.ItemAt(45, 45));
    EXPECT_EQ(Painted().pixel(50, 45), kMapGrey);

    view.ClearItems();
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_FALSE(view.ItemAt(145, 45));
    view.RemoveItem("B");
}

TEST_F(MapViewTest, PositionsFarBeyondTheWidgetAreHeldAtItsReach)
{
    view.AddItem({"FAR", "Far away", "SQUARE", 2147483647, -2147483647 - 1, kRed});
    EXPECT_EQ(view.Item("FAR").left, 16'000'000);
    EXPECT_EQ(view.Item("FAR").top, -16'000'000);
    EXPECT_TRUE(view.ItemAt(16'000'005, -15'999'995));
}

TEST_F(MapViewTest, AFontSizeThatIsNoSizeKeepsTheLabelsAsTheyWere)
{
    view.SetLabelFont("Arial", 12, true);
    view.AddItem({"A", "Tank", "SQUARE", 40, 40, kYellow});
    const QImage before = Painted();
    for (const double size : {0.0, -4.0, std::nan("")}) {
        view.SetLabelFont("Arial", size, true);
        EXPECT_EQ(Painted(), before) << size;
    }
}

// A map picture of fewer bits a pixel is drawn from as it stands, and looks on the board as
// the same picture at 32 bits does, under items, labels and lines alike.
TEST_F(MapViewTest, PalettedAndGreyMapsPaintAsTheirFullColourCopies)
{
    QImage paletted(300, 200, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i) {
        colours.append(qRgb(i, 255 - i, (i * 37) % 256));
    }
    paletted.setColorTable(colours);
    for (int y = 0; y < paletted.height(); ++y) {
        uchar* line = paletted.scanLine(y);
        for (int x = 0; x < paletted.width(); ++x) {
            line[x] = static_cast<uchar>((x / 3 + y * 7) % 256);
        }
    }
    const std::vector<QImage> pictures = {
        paletted,
        paletted.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither),
        paletted.convertToFormat(QImage::Format_Grayscale8),
    };
    view.AddItem({"A", "Tank", "SQUARE", 40, 40, kYellow});
    view.Lines().Add(1);
    view.Lines().Set(1, {200, 100, 260, 150, kGreen, true});
    for (const QImage& picture : pictures) {
        SCOPED_TRACE(picture.format());
        view.SetPicture(std::make_shared<Picture>(picture.convertToFormat(QImage::Format_RGB32)));
        const QImage fullColour = Painted();
        view.SetPicture(std::make_shared<Picture>(picture));
        EXPECT_EQ(Painted(), fullColour);
    }
}

TEST(LineLayerTest, ChangesRepaintWhereTheLineWasAndWhereItIs)
{
    std::vector<std::vector<int>> repainted;
    LineLayer lines([&](int left, int top, int right, int bottom) { repainted.push_back({left, top, right, bottom}); });
    lines.Add(3);
    lines.Set(3, {10, 20, 30, 5, 0, false});
    EXPECT_TRUE(repainted.empty()) << "a hidden line covers nothing";
    lines.Set(3, {10, 20, 30, 5, 0, true});
    lines.Set(3, {0, 0, 1, 1, 0, true});
    lines.Remove(3);
    const std::vector<std::vector<int>> expected = {
        {8, 3, 32, 22},
        {8, 3, 32, 22},
        {-2, -2, 3, 3},
        {-2, -2, 3, 3},
    };
    EXPECT_EQ(repainted, expected);
    EXPECT_THROW(lines.Line(3), std::exception);
}

} // namespace

TEST_F(MapViewTest, ALabelOfAMegabyteIsCutToTheScreenAndKeepsItsText)
{
    std::string text;
    while (text.size() < (std::size_t{1} << 20)) {
        text += "Long name ";
    }
    view.AddItem({"LONG", text, "SQUARE", 10, 150, kRed});
    EXPECT_EQ(view.Item("LONG").text, text);
    // The label ends within a screen's width of its slot.
    const int screen = Twips::ToPixels(Screen::Primary().width);
    EXPECT_TRUE(view.ItemAt(35, 155));
    EXPECT_FALSE(view.ItemAt(30 + screen + 10, 155));
}

// A unit whose picture cannot be decoded stays in sight, where a click finds it.
TEST_F(MapViewTest, AnItemWhosePictureIsLostShowsTheFrameOfItsSlot)
{
    auto icons = Icons();
    icons->AddDeferred("LOST", []() -> QImage { throw std::runtime_error("the picture ends before its data does"); });
    view.SetImageList(icons);
    view.AddItem({"A", "", "LOST", 40, 40, kYellow});

    const QImage image = Painted();
    EXPECT_EQ(image.pixel(40, 40), qRgb(255, 255, 0)) << "the frame in the item's colour";
    EXPECT_EQ(image.pixel(59, 49), qRgb(255, 255, 0)) << "the frame's far corner";
    EXPECT_EQ(image.pixel(50, 45), kMapGrey) << "the map inside the frame";
}
