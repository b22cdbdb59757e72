/*
 * Exercises CImageListMgr as a pool that lends ImageList elements of the host's ilstArray control
 * array and takes them back. A loan reuses the lowest freed index before the array grows. A
 * returned list is emptied and its element unloaded. Returning a list the pool did not lend raises
 * RuntimeError 1 and unloads nothing.
 */
#include "modules/CImageListMgr.h"
#include "core/CControlHost.h"
#include "platform/pictures/ImageListArray.h"
#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

class CImageListMgrTest : public testing::Test {
protected:
    std::shared_ptr<CControlHost> controls_ = std::make_shared<CControlHost>();
    // Members are built in declaration order, so controls_ exists before this lookup and before
    // pool_ is built over it.
    std::shared_ptr<ImageListArray> array_ = controls_->GetControlAs<ImageListArray>("ilstArray");
    CImageListMgr pool_{controls_};
};

TEST_F(CImageListMgrTest, LendsTheLowestFreeIndexFirst)
{
    auto one = pool_.GetImageList();
    auto two = pool_.GetImageList();
    auto three = pool_.GetImageList();
    EXPECT_EQ(std::vector<int>({one->Index(), two->Index(), three->Index()}), std::vector<int>({1, 2, 3}));

    pool_.ReleaseImageList(two);
    EXPECT_FALSE(array_->IsLoaded(2));
    EXPECT_EQ(pool_.GetImageList()->Index(), 2);

    pool_.ReleaseImageList(one);
    pool_.ReleaseImageList(three);
    // With 1 and 3 free and 2 still lent, index 1 comes first, then 3, and only then does the
    // array grow to 4.
    auto again = pool_.GetImageList();
    EXPECT_EQ(again->Index(), 1);
    EXPECT_EQ(pool_.GetImageList()->Index(), 3);
    EXPECT_EQ(pool_.GetImageList()->Index(), 4);
}

TEST_F(CImageListMgrTest, EachLoanIsAFreshElementOfTheControlArray)
{
    std::vector<std::shared_ptr<ImageList>> lists;
    for (int i = 0; i < 4; ++i) { // three for the active module, one for the New Game dialog
        lists.push_back(pool_.GetImageList());
    }
    // Four loans take indexes 1 to 4, and element 0 already exists, so the count is 5.
    EXPECT_EQ(array_->Count(), 5); // with the design-time element 0
    for (const auto& list : lists) {
        EXPECT_EQ(array_->Item(list->Index()), list);
        EXPECT_EQ(list->Count(), 0);
    }
}

TEST_F(CImageListMgrTest, AReturnedListHasNoImagesLeft)
{
    auto list = pool_.GetImageList();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    list->Add("T1", image);
    pool_.ReleaseImageList(list);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_FALSE(array_->IsLoaded(list->Index()));
}

TEST_F(CImageListMgrTest, ReturningAListThatIsNotLentRaisesBeforeUnloading)
{
    auto list = pool_.GetImageList();
    auto kept = pool_.GetImageList();
    pool_.ReleaseImageList(list);
    try {
        pool_.ReleaseImageList(list);
        FAIL() << "a list given back twice must raise";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 1);
        EXPECT_EQ(error.Description(), "Not Found");
    }
    // A new ImageList with kept's index is still a different object, so the pool does not find it
    // among its loans and leaves kept's element loaded.
    auto stranger = std::make_shared<ImageList>(kept->Index());
    EXPECT_THROW(pool_.ReleaseImageList(stranger), RuntimeError);
    EXPECT_TRUE(array_->IsLoaded(kept->Index()));
}
