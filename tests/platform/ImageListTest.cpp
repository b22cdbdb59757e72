#include "platform/pictures/ImageList.h"
#include "platform/pictures/ImageListArray.h"
#include "platform/pictures/KeptPictures.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(ImageListTest, PicturesOfAnotherSizeAreScaledToTheList)
{
    ImageList list;
    list.SetImageWidth(32);
    list.SetImageHeight(16);
    list.Add("big", Picture(Filled(100, 80, qRgb(0, 0, 255))));
    list.Add("small", Filled(4, 4, qRgb(0, 255, 0)));
    for (int index : {1, 2}) {
        EXPECT_EQ(list.Image(index).size(), QSize(32, 16)) << index;
    }
    EXPECT_EQ(list.Image("small").pixel(10, 10), qRgb(0, 255, 0));
}

TEST(ImageListTest, TheFirstPictureFixesTheSizeWhenNoneWasSet)
{
    ImageList list;
    list.Add("", Filled(20, 10, qRgb(1, 2, 3)));
    list.Add("", Filled(5, 5, qRgb(1, 2, 3)));
    EXPECT_EQ(list.ImageWidth(), 20);
    EXPECT_EQ(list.ImageHeight(), 10);
    EXPECT_EQ(list.Image(2).size(), QSize(20, 10));
}

// A list of no size takes its first picture's sides only up to the largest it is given.
TEST(ImageListTest, TheFirstPictureFixesTheSizeOnlyUpToTheLargestFirstSide)
{
    struct Case {
        QSize picture;
        QSize list;
    };
    for (const Case& row : {Case{{160, 40}, {160, 40}}, Case{{161, 40}, {160, 40}}, Case{{8192, 8192}, {160, 160}}}) {
        ImageList list;
        list.SetLargestFirstSide(160);
        list.Add("", Filled(row.picture.width(), row.picture.height(), qRgb(1, 2, 3)));
        EXPECT_EQ(QSize(list.ImageWidth(), list.ImageHeight()), row.list) << row.picture.width();
        EXPECT_EQ(list.Image(1).size(), row.list);
    }
}

TEST(ImageListTest, MaskColourPixelsBecomeTransparentWhenTheMaskIsInUse)
{
    QImage picture = Filled(2, 1, qRgb(255, 0, 255));
    picture.setPixel(1, 0, qRgb(10, 20, 30));
    ImageList masked;
    masked.SetMaskColor(0xFF00FF); // magenta, red in the low byte
    masked.SetUseMaskColor(true);
    masked.Add("T1", picture);
    EXPECT_EQ(qAlpha(masked.Image(1).pixel(0, 0)), 0);
    EXPECT_EQ(masked.Image(1).pixel(1, 0), qRgb(10, 20, 30));

    ImageList unmasked;
    unmasked.SetMaskColor(0xFF00FF);
    unmasked.Add("T1", picture);
    EXPECT_EQ(unmasked.Image(1).pixel(0, 0), qRgb(255, 0, 255));
}

TEST(ImageListTest, KeysFindImagesAndOnlyEmptyKeysMayRepeat)
{
    ImageList list;
    list.Add("", Filled(2, 2, qRgb(0, 0, 0)));
    list.Add("", Filled(2, 2, qRgb(0, 0, 0)));
    EXPECT_EQ(list.Add("T7", Filled(2, 2, qRgb(9, 9, 9))), 3);
    EXPECT_EQ(list.IndexOfKey("T7"), 3);
    EXPECT_EQ(list.Key(3), "T7");
    EXPECT_EQ(list.Image("T7").pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_EQ(list.IndexOfKey(""), 0);
    EXPECT_EQ(ErrorOf([&] { list.Image("T8"); }), 35601);
    EXPECT_EQ(ErrorOf([&] { list.Image(4); }), 35600);
    EXPECT_EQ(ErrorOf([&] { list.Add("T7", Filled(2, 2, qRgb(0, 0, 0))); }), 35602);
}

TEST(ImageListTest, SettingsAreFixedWhileImagesAreInTheListAndFreeAfterClearing)
{
    ImageList list;
    list.Add("a", Filled(2, 2, qRgb(0, 0, 0)));
    EXPECT_EQ(ErrorOf([&] { list.SetImageWidth(8); }), 35611);
    EXPECT_EQ(ErrorOf([&] { list.SetMaskColor(0); }), 35611);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.SetImageWidth(8);
    list.SetImageHeight(8);
    list.Add("a", Filled(2, 2, qRgb(0, 0, 0)));
    EXPECT_EQ(list.Image("a").size(), QSize(8, 8));
}

TEST(ImageListTest, ArrayElementsKnowTheirIndex)
{
    ImageListArray array;
    EXPECT_EQ(array.Item(0)->Index(), 0);
    EXPECT_EQ(array.Load(3)->Index(), 3);
    EXPECT_EQ(array.Item(3)->Index(), 3);
}

TEST(ImageListTest, ImageSidesBeyondAnyTokenPictureAreRefused)
{
    ImageList list;
    EXPECT_EQ(ErrorOf([&] { list.SetImageWidth(20000); }), 380);
    EXPECT_EQ(ErrorOf([&] { list.SetImageHeight(-1); }), 380);
    EXPECT_EQ(list.ImageWidth(), 0);
    list.SetImageWidth(4096);
    list.SetImageHeight(48);
    EXPECT_EQ(list.ImageWidth(), 4096);
}

namespace {

// A picture of opaque colours with every third pixel in the magenta mask colour.
QImage Speckled(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, (x + y) % 3 == 0 ? qRgb(255, 0, 255) : qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
        }
    }
    return image;
}

// The list's image of a picture as the toolkit makes it: the mask colour clear, smoothly
// scaled to the list's size, premultiplied, in 32 bits without alpha when every pixel is opaque.
QImage Expected(const QImage& picture, QSize size)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    bool opaque = true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF) {
                image.setPixel(x, y, 0);
            }
        }
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != size) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            opaque = opaque && qAlpha(image.pixel(x, y)) == 255;
        }
    }
    return opaque ? image.convertToFormat(QImage::Format_RGB32) : image;
}

ImageList MaskedList(int width, int height, std::shared_ptr<KeptPictures> kept = KeptPictures::Program())
{
    ImageList list(0, std::move(kept));
    list.SetImageWidth(width);
    list.SetImageHeight(height);
    list.SetMaskColor(0xFF00FF);
    list.SetUseMaskColor(true);
    return list;
}

} // namespace

TEST(ImageListTest, ImagesAreTheMaskedPictureSmoothlyScaledWhateverTheScale)
{
    QImage halfClear = Speckled(90, 70).convertToFormat(QImage::Format_ARGB32);
    halfClear.setPixel(5, 5, qRgba(10, 20, 30, 128));
    struct Row {
        QImage picture;
        QSize list;
    };
    const Row rows[] = {
        {Speckled(300, 200), {32, 30}}, // shrunk to less than half
        {Speckled(300, 20), {32, 30}},  // one side shrunk, the other enlarged
        {Speckled(40, 40), {32, 30}},   // shrunk a little
        {Speckled(7, 5), {40, 36}},     // enlarged
        {Speckled(32, 30), {32, 30}},   // the list's size
        {halfClear, {32, 30}},          // a pixel neither opaque nor clear
    };
    for (const Row& row : rows) {
        ImageList list = MaskedList(row.list.width(), row.list.height());
        list.Add("", row.picture);
        EXPECT_EQ(list.Image(1), Expected(row.picture, row.list)) << row.picture.width() << "x" << row.picture.height();
    }
}

TEST(ImageListTest, ADeferredPictureIsDecodedWhenFirstAskedForAndMaskedInItsOwnPixels)
{
    const QImage original = Speckled(300, 200);
    int decoded = 0;
    const uchar* pixels = nullptr;
    ImageList list = MaskedList(32, 30);
    EXPECT_EQ(list.AddDeferred("T1",
                               [&] {
                                   ++decoded;
                                   QImage image = original.convertToFormat(QImage::Format_ARGB32);
                                   pixels = image.constBits();
                                   return image;
                               }),
              1);
    EXPECT_EQ(list.AddShared("T2", 1), 2);
    EXPECT_EQ(list.IndexOfKey("T2"), 2);
    EXPECT_EQ(list.Key(1), "T1");
    EXPECT_EQ(decoded, 0);

    const QImage image = list.Image("T2");
    EXPECT_EQ(image, Expected(original, {32, 30}));
    EXPECT_EQ(list.Image(1).constBits(), image.constBits());
    EXPECT_EQ(decoded, 1);

    // At its own size the fitted image is the decoded picture, masked where it lay.
    ImageList own = MaskedList(300, 200);
    own.AddDeferred("", [&] {
        QImage decodedImage = original.convertToFormat(QImage::Format_ARGB32);
        pixels = decodedImage.constBits();
        return decodedImage;
    });
    EXPECT_EQ(own.Image(1).constBits(), pixels);
    EXPECT_EQ(own.Image(1), Expected(original, {300, 200}));
}

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Deferred pictures of 8 x 8 that a list of 512 x 512 fits into 1 MiB each, keyed "K1", "K2",
// ..., counting the decodes of each.
void AddCounted(ImageList& list, int pictures, std::vector<int>& decodes)
{
    decodes.assign(static_cast<std::size_t>(pictures) + 1, 0);
    for (int key = 1; key <= pictures; ++key) {
        list.AddDeferred("K" + std::to_string(key), [&decodes, key] {
            ++decodes[static_cast<std::size_t>(key)];
            return Speckled(8, 8);
        });
    }
}

} // namespace

// Every list keeps its fitted pictures in one total: what was asked for least recently goes
// first, whichever list it is in, and a list that goes gives up what it kept.
TEST(ImageListTest, FittedPicturesOfEveryListAreKeptWithinOneTotal)
{
    const auto kept = std::make_shared<KeptPictures>(3 * kMiB);
    ImageList first = MaskedList(512, 512, kept);
    std::vector<int> firstDecodes;
    AddCounted(first, 2, firstDecodes);
    {
        ImageList second = MaskedList(512, 512, kept);
        std::vector<int> secondDecodes;
        AddCounted(second, 2, secondDecodes);
        first.Image(1);
        first.Image(2);
        second.Image(1);
        EXPECT_EQ(kept->Bytes(), 3 * kMiB);
        second.Image(2);
        EXPECT_EQ(kept->Bytes(), 3 * kMiB);
        first.Image(2);
        second.Image(1);
        EXPECT_EQ(firstDecodes, (std::vector<int>{0, 1, 1})) << "the second kept";
        first.Image(1);
        EXPECT_EQ(firstDecodes, (std::vector<int>{0, 2, 1})) << "the first was asked for least recently";
    }
    EXPECT_EQ(kept->Bytes(), 2 * kMiB) << "what the list that went kept";

    // A picture that cannot be decoded any more gives an empty image, and takes nothing.
    first.AddDeferred("LOST", [] { return QImage(); });
    EXPECT_TRUE(first.Image("LOST").isNull());
    EXPECT_EQ(kept->Bytes(), 2 * kMiB);
    first.Clear();
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(kept->Bytes(), 0u);
}

// A paint keeps what it asks for first and draws the rest without keeping it: each later
// paint of the same view decodes only those, and what the kept pictures hold stays within
// their total however many the paint shows.
TEST(ImageListTest, APaintKeepsWhatItAskedForFirstAndDecodesOnlyTheRestAgain)
{
    constexpr int kPictures = 30;
    const auto kept = std::make_shared<KeptPictures>(10 * kMiB);
    ImageList list = MaskedList(512, 512, kept);
    std::vector<int> decodes;
    AddCounted(list, kPictures, decodes);
    const auto paint = [&] {
        std::fill(decodes.begin(), decodes.end(), 0);
        const ImageList::Painting painting(list);
        for (int key = 1; key <= kPictures; ++key) {
            EXPECT_EQ(list.WouldKeep(key), key <= 10) << key;
            EXPECT_EQ(list.Image(key).size(), QSize(512, 512));
            EXPECT_LE(kept->Bytes(), 10 * kMiB);
        }
        return std::count(decodes.begin(), decodes.end(), 1);
    };
    EXPECT_EQ(paint(), kPictures);
    EXPECT_EQ(paint(), kPictures - 10);
    EXPECT_EQ(paint(), kPictures - 10);
    EXPECT_EQ(decodes[1], 0);
    EXPECT_EQ(decodes[kPictures], 1);
    // Outside a paint, the least recently asked for goes first.
    list.Image(kPictures);
    EXPECT_EQ(kept->Bytes(), 10 * kMiB);
    EXPECT_TRUE(list.KnownCover(1).has_value());
}

// A fitted picture is kept once, in the form a viewer draws: premultiplied with its mask clear,
// with where it hides what lies beneath, known without decoding it again.
TEST(ImageListTest, AFittedPictureIsKeptOnceWithItsOpaqueArea)
{
    const auto kept = std::make_shared<KeptPictures>(10 * kMiB);
    ImageList list = MaskedList(512, 512, kept);
    QImage framed(64, 64, QImage::Format_RGB32);
    framed.fill(qRgb(255, 0, 255));
    for (int y = 8; y < 56; ++y) {
        for (int x = 8; x < 56; ++x) {
            framed.setPixel(x, y, qRgb(10, 200, 30));
        }
    }
    int decodes = 0;
    list.AddDeferred("FRAMED", [&] {
        ++decodes;
        return framed;
    });
    EXPECT_FALSE(list.KnownCover(1).has_value());
    const ImageList::Fitted fitted = list.FittedImage(1);
    EXPECT_EQ(fitted.image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(kept->Bytes(), 1 * kMiB);
    EXPECT_EQ(list.Image(1).constBits(), fitted.image.constBits());
    ASSERT_TRUE(list.KnownCover(1).has_value());
    EXPECT_EQ(*list.KnownCover(1), fitted.cover);
    // The frame of 8 pixels is 64 at the list's size, and scaling blends its inner edge.
    EXPECT_TRUE(QRect(64, 64, 384, 384).contains(fitted.cover.largest));
    EXPECT_GE(fitted.cover.largest.width(), 360);
    EXPECT_EQ(decodes, 1);
}

// A picture short of memory is tried again once whatever is kept has been given up: it is
// lost only when the memory is not there even then.
TEST(ImageListTest, APictureShortOfMemoryIsDecodedOnceWhatIsKeptIsGivenUp)
{
    const auto kept = std::make_shared<KeptPictures>(10 * kMiB);
    ImageList list = MaskedList(512, 512, kept);
    std::vector<int> decodes;
    AddCounted(list, 1, decodes);
    int failures = 1;
    std::vector<std::string> reasons;
    const auto shortOfMemory = [&]() -> QImage {
        if (failures-- > 0) {
            throw std::bad_alloc();
        }
        return Speckled(8, 8);
    };
    const auto report = [&](const std::string& reason) { reasons.push_back(reason); };
    list.AddDeferred("SHORT", shortOfMemory, report);
    list.Image(1);
    EXPECT_EQ(kept->Bytes(), 1 * kMiB);
    EXPECT_FALSE(list.Image("SHORT").isNull());
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(kept->Bytes(), 1 * kMiB) << "the other picture went";
    list.Image(1);
    EXPECT_EQ(decodes[1], 2);

    failures = 2;
    list.AddDeferred("NEVER", shortOfMemory, report);
    EXPECT_TRUE(list.Image("NEVER").isNull());
    EXPECT_EQ(reasons, std::vector<std::string>{"not enough memory to decode the picture"});
}

TEST(ImageListTest, ADeferredPictureThatCannotBeDecodedIsReportedOnceAndStaysEmpty)
{
    const struct {
        const char* name;
        std::function<QImage()> decode;
        std::string reason;
    } cases[] = {
        {"empty", [] { return QImage(); }, "the picture could not be decoded"},
        {"raises", []() -> QImage { throw std::runtime_error("damaged past its start"); }, "damaged past its start"},
    };
    for (const auto& lost : cases) {
        SCOPED_TRACE(lost.name);
        int decoded = 0;
        std::vector<std::string> reasons;
        ImageList list = MaskedList(32, 30);
        list.AddDeferred(
            "LOST",
            [&] {
                ++decoded;
                return lost.decode();
            },
            [&](const std::string& reason) { reasons.push_back(reason); });
        list.AddShared("AGAIN", 1);
        for (int paint = 0; paint < 3; ++paint) {
            EXPECT_TRUE(list.Image("LOST").isNull());
            EXPECT_TRUE(list.Image("AGAIN").isNull());
        }
        EXPECT_EQ(decoded, 1);
        EXPECT_EQ(reasons, std::vector<std::string>{lost.reason});
    }
}

TEST(ImageListTest, ADeferredPictureNeedsTheListsSize)
{
    ImageList list;
    EXPECT_EQ(ErrorOf([&] { list.AddDeferred("T1", [] { return Speckled(8, 8); }); }), 35607);
    EXPECT_EQ(list.Count(), 0);
}

TEST(ImageListTest, AnImageAddedAgainUnderAnotherKeySharesItsPixels)
{
    ImageList list = MaskedList(32, 30);
    list.Add("T1", Speckled(300, 200));
    EXPECT_EQ(list.AddShared("T2", 1), 2);
    EXPECT_EQ(list.AddShared("", 2), 3);
    EXPECT_EQ(list.Image("T2").constBits(), list.Image("T1").constBits());
    EXPECT_EQ(list.Image(3).constBits(), list.Image("T1").constBits());
    EXPECT_EQ(list.Key(3), "");

    // A key the list has, or an index it has not, is refused and the list stays as it was.
    EXPECT_EQ(ErrorOf([&] { list.AddShared("T1", 2); }), 35602);
    EXPECT_EQ(ErrorOf([&] { list.AddShared("T4", 4); }), 35600);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOfKey("T1"), 1);
    EXPECT_EQ(list.IndexOfKey("T4"), 0);
    EXPECT_EQ(list.AddShared("T4", 1), 4);
}

TEST(ImageListTest, EachOfManyKeysFindsItsOwnImage)
{
    constexpr int kKeys = 5000;
    ImageList list;
    list.Add("", Filled(2, 2, qRgb(0, 0, 0)));
    for (int key = 1; key <= kKeys; ++key) {
        list.AddShared("K" + std::to_string(key), 1);
    }
    for (int key = 1; key <= kKeys; ++key) {
        ASSERT_EQ(list.IndexOfKey("K" + std::to_string(key)), key + 1) << key;
    }
    EXPECT_EQ(list.IndexOfKey("K0"), 0);
    EXPECT_EQ(list.IndexOfKey("K5001"), 0);
    EXPECT_EQ(list.IndexOfKey(""), 0);
    EXPECT_EQ(ErrorOf([&] { list.AddShared("K4999", 1); }), 35602);

    list.Clear();
    EXPECT_EQ(list.IndexOfKey("K1"), 0);
    EXPECT_EQ(list.Add("K1", Filled(2, 2, qRgb(0, 0, 0))), 1);
}
