#pragma once
// The Game menu: Game Properties, Add Map and Map Properties turn a dialog's result into an
// action; Remove Map asks first, cannot be undone and empties the history. Nothing can be
// used while no module or game is current or the active map group is frozen; a protected
// map leaves every command available.
#include "ui/CMenuHandler.h"

#include <memory>

class CMapGroup;

class CGameMenu final : public CMenuHandler {
public:
    void Constructor(const CVector<MenuItem>& items) override;

private:
    void Refresh() const;
    void GameProps() const;
    void AddMap() const;
    void RemoveMap();
    void MapProps() const;

    // The active map group of the current game while the menu's commands may be used;
    // empty otherwise.
    static std::shared_ptr<CMapGroup> EditableGroup();

    std::shared_ptr<MenuItem> mwGame;
    std::shared_ptr<MenuItem> mwGameProps;
    std::shared_ptr<MenuItem> mwAddMap;
    std::shared_ptr<MenuItem> mwRemoveMap;
    std::shared_ptr<MenuItem> mwMapProps;
};
