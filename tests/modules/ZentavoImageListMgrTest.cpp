/*
 * Checks the order in which the app root builds and tears down its managers. It gives TestRoot an
 * image list pool whose factory and deleter record whether the zlib and clock managers exist at
 * those moments. The pool must be made after compression and before the clock, and released after
 * the clock but before compression.
 */
#include "core/CClock.h"
#include "core/CZlib.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "modules/CImageListMgr.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

namespace {

// Notes which managers the root held when the pool was made and when it went.
struct Managers {
    TestRoot Root()
    {
        return {.imageListMgr =
                    [this] {
                        zlibBefore = GetApp()->Zlib() != nullptr;
                        clockBefore = GetApp()->Clock() != nullptr;
                        return std::shared_ptr<CImageListMgr>(new CImageListMgr(GetApp()->Controls()),
                                                              [this](CImageListMgr* pool) {
                                                                  clockAtRelease = GetApp()->Clock() != nullptr;
                                                                  zlibAtRelease = GetApp()->Zlib() != nullptr;
                                                                  delete pool;
                                                              });
                    },
                .eventMgr = Made<CGameEventMgr>};
    }

    bool zlibBefore = false;
    // Each starting value is the opposite of what the test expects, so a factory or deleter that
    // never ran fails its check.
    bool clockBefore = true;
    bool clockAtRelease = true;
    bool zlibAtRelease = false;
};

} // namespace

TEST(ZentavoImageListMgrTest, PoolIsMadeAfterCompressionAndReleasedInReverseOrder)
{
    Managers managers;
    managers.Root().Start();
    ASSERT_NE(GetApp()->ImageListMgr(), nullptr);
    EXPECT_NE(GetApp()->ImageListMgr()->GetImageList(), nullptr);
    EXPECT_TRUE(managers.zlibBefore);
    EXPECT_FALSE(managers.clockBefore);
    // Disposing the app releases the pool through the deleter above.
    DisposeApp();
    EXPECT_FALSE(managers.clockAtRelease);
    EXPECT_TRUE(managers.zlibAtRelease);
}
