#pragma once
// The receiver of the sixteen change notifications of the current game and module. Ids
// are the 32-digit ids of games, map groups, maps, units and arrows.
#include <string>

class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void NotifyOfArrowAdd(const std::string& arrowId) = 0;
    virtual void NotifyOfArrowDelete(const std::string& arrowId) = 0;
    virtual void NotifyOfArrowEdit(const std::string& arrowId) = 0;
    virtual void NotifyOfGameEdit() = 0;
    virtual void NotifyOfGroupAdd(const std::string& groupId) = 0;
    virtual void NotifyOfGroupDelete(const std::string& groupId) = 0;
    virtual void NotifyOfGroupSwitch(const std::string& oldGroupId, const std::string& newGroupId) = 0;
    virtual void NotifyOfMapAdd(const std::string& mapId) = 0;
    virtual void NotifyOfMapDelete(const std::string& mapId) = 0;
    virtual void NotifyOfMapEdit(const std::string& mapId) = 0;
    virtual void NotifyOfMapSwitch(const std::string& oldMapId, const std::string& newMapId) = 0;
    virtual void NotifyOfNewContext() = 0;
    virtual void NotifyOfNewGame() = 0;
    virtual void NotifyOfUnitAdd(const std::string& unitId) = 0;
    virtual void NotifyOfUnitDelete(const std::string& unitId) = 0;
    virtual void NotifyOfUnitEdit(const std::string& unitId) = 0;
};
