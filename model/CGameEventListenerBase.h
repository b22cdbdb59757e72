#pragma once
// A game event listener that ignores every event: a window or handler derives from it and
// overrides only the events it follows, so that a new event touches only those that hear it.
#include "model/IGameEventListener.h"

#include <string>

class CGameEventListenerBase : public IGameEventListener {
public:
    void NotifyOfArrowAdd(const std::string&) override {}
    void NotifyOfArrowDelete(const std::string&) override {}
    void NotifyOfArrowEdit(const std::string&) override {}
    void NotifyOfGameEdit() override {}
    void NotifyOfGroupAdd(const std::string&) override {}
    void NotifyOfGroupDelete(const std::string&) override {}
    void NotifyOfGroupSwitch(const std::string&, const std::string&) override {}
    void NotifyOfMapAdd(const std::string&) override {}
    void NotifyOfMapDelete(const std::string&) override {}
    void NotifyOfMapEdit(const std::string&) override {}
    void NotifyOfMapSwitch(const std::string&, const std::string&) override {}
    void NotifyOfNewContext() override {}
    void NotifyOfNewGame() override {}
    void NotifyOfUnitAdd(const std::string&) override {}
    void NotifyOfUnitDelete(const std::string&) override {}
    void NotifyOfUnitEdit(const std::string&) override {}
};
