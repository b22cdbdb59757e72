#include "actions/CActionClearArrows.h"

#include "actions/CActionRun.h"
#include "actions/CBoardUpdateLock.h"
#include "actions/CWaitPointer.h"
#include "core/CObjectSet.h"
#include "model/CArrow.h"
#include "model/CMap.h"
#include "model/IToken.h"

#include <string_view>

namespace {

bool IsHeadHandle(const CUnit& unit)
{
    return unit.Token() && unit.Token()->Class() == "CArrowToken" &&
           unit.Data().compare(0, 4, CHandleReference::kHead) == 0;
}

// The arrows of the map, one for each head handle in unit order whose reference names an
// arrow with both its handles, each arrow once.
std::vector<CArrowParts> FindArrows(const CMap& map)
{
    const auto units = map.Units();
    const auto arrows = map.Arrows();
    const auto unitById = [&units](std::string_view id) { return units->FindById(id); };
    const auto arrowById = [&arrows](std::string_view id) { return arrows->FindById(id); };
    std::vector<CArrowParts> found;
    found.reserve(static_cast<std::size_t>(arrows->Count()));
    // A lookup gives one object per id, so an arrow named twice is the same object.
    CObjectSet<CArrow> named(found.capacity());
    for (const auto& unit : *units) {
        if (!IsHeadHandle(*unit)) {
            continue;
        }
        const auto reference = CHandleReference::Parse(unit->Data());
        if (!reference) {
            continue;
        }
        auto parts = CArrowParts::Find(*reference, unitById, arrowById);
        if (parts && named.Insert(parts->Arrow().get())) {
            found.push_back(std::move(*parts));
        }
    }
    return found;
}

// Takes the arrows with their handles off the map at once: one by one, every removal would
// shift the rest of the lists.
void RemoveAll(CMap& map, const std::vector<CArrowParts>& arrows)
{
    CObjectSet<CUnit> handles(2 * arrows.size());
    CObjectSet<CArrow> gone(arrows.size());
    for (const auto& parts : arrows) {
        handles.Insert(parts.Head().get());
        handles.Insert(parts.Tail().get());
        gone.Insert(parts.Arrow().get());
    }
    map.Units()->RemoveIf([&handles](const auto& unit) { return handles.Contains(unit.get()); });
    map.Arrows()->RemoveIf([&gone](const auto& arrow) { return gone.Contains(arrow.get()); });
}

} // namespace

void CActionClearArrows::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionClearArrows");
    const CWaitPointer wait(run.MousePointer());
    const auto map = run.ActivateMap(MapId);
    std::vector<CArrowParts> deleted;
    if (map->Arrows()->Count() > 0) {
        deleted = FindArrows(*map);
        CBoardUpdateLock lock(run.Board());
        RemoveAll(*map, deleted);
        for (const auto& parts : deleted) {
            run.AddChanges(1);
            parts.NotifyDeleted(run.Events(), run.Source());
        }
        lock.Release();
    }
    deleted_ = std::move(deleted);
    run.AddChanges(1);
}

void CActionClearArrows::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionClearArrows");
    const auto map = run.ActivateMap(MapId);
    if (!deleted_.empty()) {
        CBoardUpdateLock lock(run.Board());
        for (const auto& parts : deleted_) {
            parts.AddTo(*map);
            run.TakeBackChanges(1);
            parts.NotifyAdded(run.Events(), run.Source());
        }
        lock.Release();
    }
    run.TakeBackChanges(1);
}
