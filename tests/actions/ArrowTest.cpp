/*
 * Sets up the arrow tests with a 24 by 24 arrow token and unit pictures, so each handle sits 12 up
 * and left of its end. PutArrow puts an arrow straight on a map with handles, data and ids built
 * the way the action builds them. Its ids are names padded to 32 characters. The lookup helpers
 * take the map lock, and SwapOut shows another map of the group and then the given map again.
 */
#include "ArrowTest.h"

#include "core/MMain.h"
#include "model/CArrow.h"
#include "model/CMapLock.h"
#include "model/TestContext.h"
#include "platform/pictures/ImageList.h"

ArrowTest::ArrowTest()
{
    arrow->SetImageSize(24, 24);
    SetUnitSize(24, 24);
}

void ArrowTest::SetUnitSize(int width, int height) const
{
    // The context is replaced by a new one that holds the same tokens and only the new picture
    // sizes.
    auto images = std::make_shared<ImageList>();
    images->SetImageWidth(width);
    images->SetImageHeight(height);
    auto context = std::make_shared<TestContext>(GetApp()->Context()->Tokens());
    context->SetUnitImgLst(std::move(images));
    GetApp()->SetContext(std::move(context));
}

std::string ArrowTest::Id32(const std::string& name)
{
    // Pads the name with '0' up to 32 characters. For example, "AH" gets 30 zeros.
    return name + std::string(32 - name.size(), '0');
}

ArrowIds ArrowTest::IdsOf(const std::string& name)
{
    // The order is head, tail, arrow, and the "H", "T" and "A" suffixes keep the three ids apart.
    return {Id32(name + "H"), Id32(name + "T"), Id32(name + "A")};
}

ArrowIds ArrowTest::PutArrow(const std::string& mapId, const std::string& name, CMapPoint tail, CMapPoint head) const
{
    const ArrowIds ids = IdsOf(name);
    CMapLock lock(Map(mapId));
    // The tail is added before the head, as the action adds them. The arrow gets colour 255.
    Map(mapId)->Units()->AddItem(MakeUnit(ids.tail, arrow, tail.x - 12, tail.y - 12, "", ids.TailData()));
    Map(mapId)->Units()->AddItem(MakeUnit(ids.head, arrow, head.x - 12, head.y - 12, "", ids.HeadData()));
    Map(mapId)->Arrows()->AddItem(MakeArrow(ids.arrow, head.x, head.y, tail.x, tail.y, 255));
    return ids;
}

std::shared_ptr<CArrow> ArrowTest::ArrowOn(const std::string& mapId, const std::string& arrowId) const
{
    CMapLock lock(Map(mapId));
    return Map(mapId)->ArrowById(arrowId);
}

std::vector<std::string> ArrowTest::ArrowIdsOn(const std::string& mapId) const
{
    CMapLock lock(Map(mapId));
    std::vector<std::string> ids;
    for (const auto& drawn : *Map(mapId)->Arrows()) {
        ids.push_back(drawn->Id());
    }
    return ids;
}

CMapPoint ArrowTest::CornerOf(const std::string& mapId, const std::string& unitId) const
{
    const auto unit = UnitOn(mapId, unitId);
    // A missing unit gives -1,-1.
    return unit ? CMapPoint{unit->x(), unit->y()} : CMapPoint{-1, -1};
}

void ArrowTest::SwapOut(const std::string& mapId) const
{
    const auto& maps = game->GroupByMapId(mapId)->Maps();
    // Shows the group's first map, or its second when mapId is the first, and then mapId again.
    // The group needs at least two maps.
    Show(maps.Item(maps.Item(1)->Id() == mapId ? 2 : 1)->Id());
    Show(mapId);
}
