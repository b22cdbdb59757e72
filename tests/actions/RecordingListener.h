#pragma once
// A game event listener that writes down every notification it gets, as "UnitAdd U1" or
// "MapSwitch M1 M2", and can run a test's own reaction on each.
#include "model/IGameEventListener.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class RecordingListener final : public IGameEventListener {
public:
    // The notifications since the last call, oldest first.
    std::vector<std::string> Take() { return std::exchange(events_, {}); }
    // Runs after each notification is written down, with its text.
    std::function<void(const std::string&)> OnEvent;

    void NotifyOfArrowAdd(const std::string& arrowId) override { Note("ArrowAdd " + arrowId); }
    void NotifyOfArrowDelete(const std::string& arrowId) override { Note("ArrowDelete " + arrowId); }
    void NotifyOfArrowEdit(const std::string& arrowId) override { Note("ArrowEdit " + arrowId); }
    void NotifyOfGameEdit() override { Note("GameEdit"); }
    void NotifyOfGroupAdd(const std::string& groupId) override { Note("GroupAdd " + groupId); }
    void NotifyOfGroupDelete(const std::string& groupId) override { Note("GroupDelete " + groupId); }
    void NotifyOfGroupSwitch(const std::string& oldGroupId, const std::string& newGroupId) override
    {
        Note("GroupSwitch " + oldGroupId + " " + newGroupId);
    }
    void NotifyOfMapAdd(const std::string& mapId) override { Note("MapAdd " + mapId); }
    void NotifyOfMapDelete(const std::string& mapId) override { Note("MapDelete " + mapId); }
    void NotifyOfMapEdit(const std::string& mapId) override { Note("MapEdit " + mapId); }
    void NotifyOfMapSwitch(const std::string& oldMapId, const std::string& newMapId) override
    {
        Note("MapSwitch " + oldMapId + " " + newMapId);
    }
    void NotifyOfNewContext() override { Note("NewContext"); }
    void NotifyOfNewGame() override { Note("NewGame"); }
    void NotifyOfUnitAdd(const std::string& unitId) override { Note("UnitAdd " + unitId); }
    void NotifyOfUnitDelete(const std::string& unitId) override { Note("UnitDelete " + unitId); }
    void NotifyOfUnitEdit(const std::string& unitId) override { Note("UnitEdit " + unitId); }

private:
    void Note(std::string event)
    {
        events_.push_back(event);
        if (OnEvent) {
            OnEvent(event);
        }
    }

    std::vector<std::string> events_;
};
