#include "actions/CActionClearArrows.h"

#include "actions/CActionRun.h"
#include "actions/CBoardUpdateLock.h"
#include "actions/CWaitPointer.h"
#include "model/CArrow.h"
#include "model/CMap.h"
#include "model/IToken.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Looks items of a list up by id, the first of equal ids winning as in a search of the
// list. Built once, so that clearing n arrows takes time in proportion to n.
template <class T>
class IdIndex {
public:
    explicit IdIndex(const CVector<T>& list)
    {
        items_.reserve(static_cast<std::size_t>(list.Count()));
        for (const auto& item : list) {
            items_.emplace(item->Id(), item);
        }
    }
    std::shared_ptr<T> operator()(const std::string& id) const
    {
        const auto found = items_.find(id);
        return found == items_.end() ? nullptr : found->second;
    }

private:
    // The views point into the ids of the items held.
    std::unordered_map<std::string_view, std::shared_ptr<T>> items_;
};

bool IsHeadHandle(const CUnit& unit)
{
    return unit.Token() && unit.Token()->Class() == "CArrowToken" &&
           unit.Data().compare(0, 4, CHandleReference::kHead) == 0;
}

// The arrows of the map, one for each head handle in unit order whose reference names an
// arrow with both its handles, each arrow once.
std::vector<CArrowParts> FindArrows(const CMap& map)
{
    const IdIndex<CUnit> units(*map.Units());
    const IdIndex<CArrow> arrows(*map.Arrows());
    std::vector<CArrowParts> found;
    found.reserve(static_cast<std::size_t>(map.Arrows()->Count()));
    // The index gives one object per id, so an arrow named twice is the same object.
    std::unordered_set<const CArrow*> named(found.capacity());
    for (const auto& unit : *map.Units()) {
        if (!IsHeadHandle(*unit)) {
            continue;
        }
        const auto reference = CHandleReference::Parse(unit->Data());
        if (!reference) {
            continue;
        }
        auto parts = CArrowParts::Find(*reference, units, arrows);
        if (parts && named.insert(parts->Arrow().get()).second) {
            found.push_back(std::move(*parts));
        }
    }
    return found;
}

// Keeps the items that are not gone, in their order, in one pass over the list.
template <class T>
void RemoveAll(CVector<T>& list, const std::unordered_set<const T*>& gone)
{
    int kept = 0;
    for (int i = 1; i <= list.Count(); ++i) {
        if (auto item = list.Item(i); !gone.contains(item.get())) {
            list.SetItem(++kept, std::move(item));
        }
    }
    while (list.Count() > kept) {
        list.DeleteItem(list.Count());
    }
}

// Takes the arrows with their handles off the map at once: one by one, every removal would
// shift the rest of the lists.
void RemoveAll(CMap& map, const std::vector<CArrowParts>& arrows)
{
    std::unordered_set<const CUnit*> handles(2 * arrows.size());
    std::unordered_set<const CArrow*> gone(arrows.size());
    for (const auto& parts : arrows) {
        handles.insert(parts.Head().get());
        handles.insert(parts.Tail().get());
        gone.insert(parts.Arrow().get());
    }
    RemoveAll(*map.Units(), handles);
    RemoveAll(*map.Arrows(), gone);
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
