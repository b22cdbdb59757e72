#include "core/CClock.h"
#include "core/CZlib.h"
#include "core/IManagerFactory.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "modules/CImageListMgr.h"
#include "support/SilentMonitor.h"

#include <gtest/gtest.h>

namespace {

// Notes which managers the root held when the pool was made and when it went.
class Managers final : public IManagerFactory {
public:
    std::shared_ptr<IPersistMgr> CreatePersistMgr() override { return nullptr; }
    std::shared_ptr<IContextMgr> CreateContextMgr() override { return nullptr; }
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override
    {
        zlibBefore = GetApp()->Zlib() != nullptr;
        clockBefore = GetApp()->Clock() != nullptr;
        return std::shared_ptr<CImageListMgr>(new CImageListMgr(GetApp()->Controls()), [this](CImageListMgr* pool) {
            clockAtRelease = GetApp()->Clock() != nullptr;
            zlibAtRelease = GetApp()->Zlib() != nullptr;
            delete pool;
        });
    }
    std::shared_ptr<CDragDropMgr> CreateDragDropMgr() override { return nullptr; }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return nullptr; }
    std::shared_ptr<CGui> CreateGui() override { return nullptr; }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return std::make_shared<CGameEventMgr>(); }

    bool zlibBefore = false;
    bool clockBefore = true;
    bool clockAtRelease = true;
    bool zlibAtRelease = false;
};

} // namespace

TEST(ZentavoImageListMgrTest, PoolIsMadeAfterCompressionAndReleasedInReverseOrder)
{
    SilentMonitor monitor;
    Managers managers;
    CreateApp()->Constructor(monitor, &managers);
    ASSERT_NE(GetApp()->ImageListMgr(), nullptr);
    EXPECT_NE(GetApp()->ImageListMgr()->GetImageList(), nullptr);
    EXPECT_TRUE(managers.zlibBefore);
    EXPECT_FALSE(managers.clockBefore);
    DisposeApp();
    EXPECT_FALSE(managers.clockAtRelease);
    EXPECT_TRUE(managers.zlibAtRelease);
}
