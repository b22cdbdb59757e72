// The token pictures of an activation: each member checked once as the module activates,
// decoded only for a list that shows it, its list images shared.
#include "modules/CTokenPictures.h"
#include "platform/files/FileChangedInUse.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureTooCostly.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class CTokenPicturesTest : public testing::Test {
protected:
    CTokenPicturesTest()
    {
        for (ImageList* list : {&pallet_, &unit_, &drag_}) {
            list->SetMaskColor(0xFF00FF);
            list->SetUseMaskColor(true);
        }
        pallet_.SetImageWidth(32);
        pallet_.SetImageHeight(30);
        unit_.SetImageWidth(40);
        unit_.SetImageHeight(36);
        drag_.SetImageWidth(32);
        drag_.SetImageHeight(32);
    }

    // Each member is a picture of its own colour, its left quarter magenta; the decoder
    // counts its calls and keeps an eye on the pictures it gave.
    CTokenPictures::Decoder Decoder()
    {
        return [this](const std::string& member, const PictureUse& use) {
            ++decoded_[member];
            shownWidths_[member] = use.ShownWidth();
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(member.front() == 'b' ? qRgb(0, 0, 200) : qRgb(200, 0, 0));
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 16; ++x) {
                    image.setPixel(x, y, qRgb(255, 0, 255));
                }
            }
            auto picture = std::make_shared<Picture>(std::move(image));
            given_[member] = picture;
            return picture;
        };
    }
    CTokenPictures::Checker Checker()
    {
        return [this](const std::string& member) { ++checked_[member]; };
    }
    CTokenPictures::LossReport Reporter()
    {
        return [this](const std::string& member, PictureLoss::Reason reason) { lost_.emplace_back(member, reason); };
    }
    bool Alive(const std::string& member) const { return !given_.at(member).expired(); }

    ImageList pallet_;
    ImageList unit_;
    ImageList drag_;
    std::map<std::string, int> checked_;
    std::map<std::string, int> decoded_;
    // The width each member was last decoded to be shown at.
    std::map<std::string, int> shownWidths_;
    std::map<std::string, std::weak_ptr<Picture>> given_;
    std::vector<std::pair<std::string, PictureLoss::Reason>> lost_;
};

} // namespace

TEST_F(CTokenPicturesTest, EachMemberIsCheckedOnceAndDecodedOnlyWhenAListShowsIt)
{
    CTokenPictures pictures(Checker(), Decoder(), Reporter());
    // Three tokens; "A.BMP" and " a.bmp" name the member "a.bmp".
    const struct {
        const char* id;
        const char* drag;
        const char* pallet;
        const char* unit;
    } tokens[] = {
        {"t1", "a.bmp", "a.bmp", "a.bmp"}, {"t2", "A.BMP", " a.bmp", "b.bmp"}, {"t3", "b.bmp", "a.bmp", "b.bmp"}};
    for (const auto& token : tokens) {
        pictures.Add(drag_, token.id, token.drag);
        pictures.Add(pallet_, token.id, token.pallet);
        pictures.Add(unit_, token.id, token.unit);
    }
    // Checked once each while the module activates, and none decoded yet.
    EXPECT_EQ(checked_, (std::map<std::string, int>{{"a.bmp", 1}, {"b.bmp", 1}}));
    EXPECT_TRUE(decoded_.empty());
    EXPECT_EQ(drag_.IndexOfKey("t3"), 3);

    EXPECT_EQ(unit_.Image("t2").pixel(20, 20), qRgb(0, 0, 200));
    EXPECT_EQ(unit_.Image("t3").constBits(), unit_.Image("t2").constBits());
    EXPECT_EQ(decoded_["b.bmp"], 1);
    EXPECT_EQ(shownWidths_["b.bmp"], unit_.ImageWidth()); // decoded for the list's size
    EXPECT_EQ(unit_.Image("t1").pixel(20, 20), qRgb(200, 0, 0));
    EXPECT_EQ(qAlpha(unit_.Image("t1").pixel(0, 0)), 0); // the mask is clear
    EXPECT_EQ(pallet_.Image("t3").constBits(), pallet_.Image("t1").constBits());
    EXPECT_EQ(decoded_["a.bmp"], 2); // once for each list that showed it
    EXPECT_FALSE(Alive("a.bmp"));    // the lists keep only what they fitted
}

TEST_F(CTokenPicturesTest, AMemberThatIsNoPictureStopsTheActivationWhenItIsAdded)
{
    CTokenPictures pictures([](const std::string& member) { throw std::runtime_error(member + " is no picture"); },
                            Decoder(), Reporter());
    EXPECT_THROW(pictures.Add(drag_, "t1", "a.bmp"), std::runtime_error);
    EXPECT_EQ(drag_.Count(), 0);
}

TEST_F(CTokenPicturesTest, ListsOfAnotherMaskGetThePictureMaskedTheirWay)
{
    ImageList plain; // no mask, the pictures' own size
    plain.SetImageWidth(64);
    plain.SetImageHeight(64);
    CTokenPictures pictures(Checker(), Decoder(), Reporter());
    pictures.Add(drag_, "t1", "a.bmp");
    pictures.Add(plain, "t1", "a.bmp");
    EXPECT_EQ(qAlpha(drag_.Image(1).pixel(0, 0)), 0);
    EXPECT_EQ(plain.Image(1).pixel(0, 0), qRgb(255, 0, 255));
}

TEST_F(CTokenPicturesTest, AListOfNoSizeTakesItsSizeFromItsFirstPicture)
{
    ImageList sizeless;
    CTokenPictures pictures(Checker(), Decoder(), Reporter());
    pictures.Add(sizeless, "t1", "a.bmp");
    pictures.Add(sizeless, "t2", "b.bmp");
    EXPECT_EQ(sizeless.ImageWidth(), 64);
    EXPECT_EQ(sizeless.Image("t2").pixel(20, 20), qRgb(0, 0, 200));
}

TEST_F(CTokenPicturesTest, AMemberLostWhenAListShowsItIsReportedOnceWhateverListsShowIt)
{
    int tries = 0;
    CTokenPictures::Decoder decode = Decoder();
    CTokenPictures pictures(
        Checker(),
        [&tries, decode](const std::string& member, const PictureUse& use) -> std::shared_ptr<Picture> {
            if (member.starts_with("lost")) {
                ++tries;
                throw std::runtime_error("Unable to read image data: " + member);
            }
            return decode(member, use);
        },
        Reporter());
    for (ImageList* list : {&drag_, &pallet_, &unit_}) {
        pictures.Add(*list, "t1", "lost.bmp");
        pictures.Add(*list, "t2", "LOST.BMP");
        pictures.Add(*list, "t3", "a.bmp");
    }
    EXPECT_TRUE(lost_.empty()); // the check of its start passed

    for (int paint = 0; paint < 3; ++paint) {
        for (ImageList* list : {&drag_, &pallet_, &unit_}) {
            EXPECT_TRUE(list->Image("t1").isNull());
            EXPECT_TRUE(list->Image("t2").isNull());
            EXPECT_EQ(list->Image("t3").pixel(20, 20), qRgb(200, 0, 0));
        }
    }
    // Named as the module first named it, once; each list tried it once and no more.
    EXPECT_EQ(lost_,
              (std::vector<std::pair<std::string, PictureLoss::Reason>>{{"lost.bmp", PictureLoss::Reason::Damaged}}));
    EXPECT_EQ(tries, 3);
}

// The report says why each member was lost, from what decoding it raised: the picture's own
// decoder for a damaged picture and for one that costs more than the list shows.
TEST_F(CTokenPicturesTest, AMemberLostIsReportedWithWhyItCannotBeShown)
{
    const std::string bitmap = TestPictures::Bytes("BMP", 40, 30);
    const std::map<std::string, std::string> files = {{"cut.bmp", bitmap.substr(0, bitmap.size() - 100)},
                                                      {"huge.gif", TestPictures::Gif(8192, 8192, 0)},
                                                      {"whole.bmp", bitmap}};
    CTokenPictures pictures(
        Checker(),
        [&files](const std::string& member, const PictureUse& use) -> std::shared_ptr<Picture> {
            if (member == "full.bmp") {
                throw std::bad_alloc();
            }
            if (member == "spent.bmp") {
                throw RuntimeError(Errors::OutOfMemory, "CResFileMgr.UnpackImage");
            }
            if (member == "gone.bmp") {
                throw RuntimeError(Errors::FileNotFound, "CResFileMgr.UnpackImage", member);
            }
            return Picture::FromBytes(TempDir::BytesOf(files.at(member)), member, use);
        },
        Reporter());
    const std::vector<std::pair<std::string, PictureLoss::Reason>> expected = {
        {"cut.bmp", PictureLoss::Reason::Damaged},
        {"huge.gif", PictureLoss::Reason::TooLarge},
        {"full.bmp", PictureLoss::Reason::OutOfMemory},
        {"spent.bmp", PictureLoss::Reason::OutOfMemory},
        {"gone.bmp", PictureLoss::Reason::Damaged}};
    for (const auto& [member, reason] : expected) {
        pictures.Add(unit_, member, member);
        EXPECT_TRUE(unit_.Image(member).isNull()) << member;
    }
    pictures.Add(unit_, "whole.bmp", "whole.bmp");
    EXPECT_FALSE(unit_.Image("whole.bmp").isNull());
    EXPECT_EQ(lost_, expected);
}

// A list of no size takes the size of the first of its pictures that can be shown, within
// its largest first side: the pictures before it (damaged, or costing more than can be
// shown) are lost and told with why, and their images are frames of the size found. A list
// none of whose pictures can be shown takes the side of a drag picture.
TEST_F(CTokenPicturesTest, AListOfNoSizeTakesItsSizeFromTheFirstPictureThatCanBeShown)
{
    const CTokenPictures::Decoder decode = Decoder();
    CTokenPictures pictures(
        Checker(),
        [decode](const std::string& member, const PictureUse& use) -> std::shared_ptr<Picture> {
            if (member.starts_with("cut")) {
                throw RuntimeError(Errors::InvalidPicture, "Picture.Load", member);
            }
            if (member.starts_with("huge")) {
                throw PictureTooCostly(Errors::InvalidPicture, "Picture.Load", member);
            }
            return decode(member, use);
        },
        Reporter());
    ImageList sizeless;
    sizeless.SetLargestFirstSide(40);
    const std::vector<std::string> members = {"cut.bmp", "huge.gif", "a.bmp", "b.bmp"};
    pictures.SizeList(sizeless, members);
    EXPECT_EQ(QSize(sizeless.ImageWidth(), sizeless.ImageHeight()), QSize(40, 40));
    for (const std::string& member : members) {
        pictures.Add(sizeless, member, member);
        EXPECT_EQ(checked_[member], 1) << member;
    }
    EXPECT_TRUE(sizeless.Image("cut.bmp").isNull());
    EXPECT_TRUE(sizeless.Image("huge.gif").isNull());
    EXPECT_EQ(sizeless.Image("b.bmp").size(), QSize(40, 40));
    EXPECT_EQ(lost_, (std::vector<std::pair<std::string, PictureLoss::Reason>>{
                         {"cut.bmp", PictureLoss::Reason::Damaged}, {"huge.gif", PictureLoss::Reason::TooLarge}}));

    ImageList none;
    pictures.SizeList(none, {"cut.bmp", "huge.gif"});
    EXPECT_EQ(QSize(none.ImageWidth(), none.ImageHeight()),
              QSize(CTokenPictures::kSideWithoutPicture, CTokenPictures::kSideWithoutPicture));
    EXPECT_EQ(lost_.size(), 2u); // each member told once
}

// A module file written in place while in use loses every picture not shown yet: the user is
// told so once, not of each picture, and never that a whole picture is damaged.
TEST_F(CTokenPicturesTest, AModuleFileChangedInUseIsToldOnce)
{
    CTokenPictures pictures(
        Checker(),
        [](const std::string& member, const PictureUse&) -> std::shared_ptr<Picture> {
            throw FileChangedInUse("CResFileMgr.UnpackImage", member, "read again later");
        },
        Reporter());
    for (const char* member : {"a.bmp", "b.bmp", "c.bmp"}) {
        pictures.Add(unit_, member, member);
        pictures.Add(pallet_, member, member);
    }
    for (const char* member : {"a.bmp", "b.bmp", "c.bmp"}) {
        EXPECT_TRUE(unit_.Image(member).isNull());
        EXPECT_TRUE(pallet_.Image(member).isNull());
    }
    EXPECT_EQ(lost_, (std::vector<std::pair<std::string, PictureLoss::Reason>>{
                         {"a.bmp", PictureLoss::Reason::ModuleChanged}}));
}
