#pragma once
// The ground of the arrow actions' tests: the actions' ground with unit pictures and an
// arrow token picture of 24 by 24 pixels, and arrows put straight on a map under ids of 32
// characters, as handle references need them.
#include "ActionTest.h"

#include "actions/CMapPoint.h"

#include <memory>
#include <string>
#include <vector>

class CArrow;

// The ids of one arrow and its two handles.
struct ArrowIds {
    std::string head;
    std::string tail;
    std::string arrow;

    // The handle references the head and the tail handle carry.
    std::string HeadData() const { return "HEAD" + head + tail + arrow; }
    std::string TailData() const { return "TAIL" + head + tail + arrow; }
};

class ArrowTest : public ActionTest {
protected:
    ArrowTest();

    // The size at which the current module draws units.
    void SetUnitSize(int width, int height) const;
    // A 32-character id: the name padded with "0".
    static std::string Id32(const std::string& name);
    // The ids of the arrow that PutArrow puts under the name: "<name>H", "<name>T", "<name>A".
    static ArrowIds IdsOf(const std::string& name);
    // Puts an arrow straight on the map, with its two handle units of the arrow token
    // centred on its ends, the tail handle first.
    ArrowIds PutArrow(const std::string& mapId, const std::string& name, CMapPoint tail, CMapPoint head) const;
    // The arrow with the id on the map (locking it for the while); empty when it is not there.
    std::shared_ptr<CArrow> ArrowOn(const std::string& mapId, const std::string& arrowId) const;
    std::vector<std::string> ArrowIdsOn(const std::string& mapId) const;
    // The top-left corner of the unit on the map.
    CMapPoint CornerOf(const std::string& mapId, const std::string& unitId) const;
    // Shows another map of the group and then the map, as the user does: the map writes its
    // units and arrows to its cache file and reads them back, so its lists hold new objects.
    void SwapOut(const std::string& mapId) const;
};
