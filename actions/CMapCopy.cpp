/*
 * Builds the map that Add Map starts with, using the given ids, name and remarks. It copies each
 * unit and arrow of the source while both maps are locked. Unit ids go through CopyIdOf, whose
 * table lives as long as this object. Copying again with the same object therefore gives the same
 * new ids.
 */
#include "actions/CMapCopy.h"

#include "core/CUtility.h"
#include "model/CArrow.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CMapLock.h"
#include "model/CUnit.h"
#include "model/IToken.h"

std::shared_ptr<CMap> CMapCopy::SourceOf(const CMapGroup& group)
{
    // With three maps this asks for Item(3), the group's last map. An empty group gives no source.
    return group.Maps().Count() > 0 ? group.Maps().Item(group.Maps().Count()) : nullptr;
}

std::shared_ptr<CMap> CMapCopy::Make(const std::shared_ptr<CMap>& source, const std::string& mapId,
                                     const std::string& groupId, const std::string& name, const std::string& remarks,
                                     const CUtility& utility)
{
    auto copy = std::make_shared<CMap>();
    copy->Constructor(mapId, groupId);
    copy->SetName(name);
    copy->SetRemarks(remarks);

    // Both hold their units and arrows in memory while they are copied.
    const CMapLock sourceLock(source);
    const CMapLock copyLock(copy);
    // Units and then arrows go to the end of the copy's lists, in the source's order.
    for (const auto& unit : *source->Units()) {
        auto made = std::make_shared<CUnit>();
        made->Constructor(CopyIdOf(*unit, utility), unit->Token());
        made->SetCaption(unit->Caption());
        made->SetData(unit->Data());
        made->SetX(unit->x());
        made->SetY(unit->y());
        made->SetHasMoved(unit->HasMoved());
        copy->Units()->AddItem(std::move(made));
    }
    for (const auto& arrow : *source->Arrows()) {
        auto made = std::make_shared<CArrow>();
        made->Constructor(arrow->Id());
        made->SetHeadX(arrow->HeadX());
        made->SetHeadY(arrow->HeadY());
        made->SetTailX(arrow->TailX());
        made->SetTailY(arrow->TailY());
        made->SetColor(arrow->Color());
        copy->Arrows()->AddItem(std::move(made));
    }
    return copy;
}

std::string CMapCopy::CopyIdOf(const CUnit& unit, const CUtility& utility)
{
    if (unit.Token() && unit.Token()->PersistId()) {
        return unit.Id();
    }
    // An entry is added only for a unit id not seen before. A second copy of the same unit reuses
    // the id it got the first time.
    auto [entry, made] = unitIds_.try_emplace(unit.Id());
    if (made) {
        entry->second = utility.GenerateId();
    }
    return entry->second;
}
