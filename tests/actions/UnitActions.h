/*
 * Four inline builders each make a fresh shared action of one unit kind, copy their arguments into
 * its public fields and return it without performing it. The caller decides what runs or records
 * the action. Defaulted arguments leave the added unit's id empty and the moved flags false.
 */
#pragma once
// Builders of the unit actions, filled as their creators fill them.
#include "actions/CActionAddUnit.h"
#include "actions/CActionDeleteUnit.h"
#include "actions/CActionEditUnit.h"
#include "actions/CActionMoveUnit.h"

#include <cstdint>
#include <memory>
#include <string>

inline std::shared_ptr<CActionAddUnit> Add(const std::string& tokenId, std::int32_t x, std::int32_t y,
                                           const std::string& mapId, const std::string& unitId = "")
{
    auto action = std::make_shared<CActionAddUnit>();
    action->TokenId = tokenId;
    action->LocationX = x;
    action->LocationY = y;
    action->MapId = mapId;
    // An empty id, the default, is stored as it is; the builder never picks an id itself.
    action->AddedUnitId = unitId;
    return action;
}

inline std::shared_ptr<CActionDeleteUnit> Delete(std::shared_ptr<CUnit> unit, const std::string& mapId)
{
    auto action = std::make_shared<CActionDeleteUnit>();
    // The pointer is moved in, so the action shares ownership of the unit with whoever passed it.
    action->Unit = std::move(unit);
    action->MapId = mapId;
    return action;
}

inline std::shared_ptr<CActionMoveUnit> Move(const std::string& unitId, float x, float y, const std::string& mapId,
                                             bool moved = false)
{
    auto action = std::make_shared<CActionMoveUnit>();
    action->UnitId = unitId;
    action->DestX = x;
    action->DestY = y;
    action->MapId = mapId;
    action->Moved = moved;
    return action;
}

inline std::shared_ptr<CActionEditUnit> Edit(const std::string& unitId, const std::string& caption,
                                             const std::string& data, const std::string& mapId, bool moved = false)
{
    auto action = std::make_shared<CActionEditUnit>();
    action->MapId = mapId;
    action->UnitId = unitId;
    action->NewCaption = caption;
    action->NewData = data;
    action->NewMoved = moved;
    return action;
}
