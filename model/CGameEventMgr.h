#pragma once
// The broadcaster of game events: every notification goes synchronously to the fixed
// windows and menu handlers, in their order, then to the registered listeners, skipping
// the object that caused the change. A recipient's error ends the broadcast and reaches
// the caller.
#include "core/CVector.h"
#include "model/CEventSource.h"

#include <memory>
#include <string>

class IGameEventListener;
class IGameEventRecipients;

class CGameEventMgr {
public:
    CGameEventMgr() = default;
    CGameEventMgr(const CGameEventMgr&) = delete;
    CGameEventMgr& operator=(const CGameEventMgr&) = delete;

    // Where the fixed recipients come from (the main window); none until it is set.
    void SetFixedRecipients(std::weak_ptr<IGameEventRecipients> recipients);

    // Appends the listener; one registered twice is notified twice.
    void Register(std::shared_ptr<IGameEventListener> listener);
    // Removes the first registration of the listener; one never registered raises
    // "Not Found".
    void Unregister(const std::shared_ptr<IGameEventListener>& listener);

    void NotifyOfArrowAdd(const std::string& arrowId, CEventSource source);
    void NotifyOfArrowDelete(const std::string& arrowId, CEventSource source);
    void NotifyOfArrowEdit(const std::string& arrowId, CEventSource source);
    void NotifyOfGameEdit(CEventSource source);
    void NotifyOfGroupAdd(const std::string& groupId, CEventSource source);
    void NotifyOfGroupDelete(const std::string& groupId, CEventSource source);
    void NotifyOfGroupSwitch(const std::string& oldGroupId, const std::string& newGroupId, CEventSource source);
    void NotifyOfMapAdd(const std::string& mapId, CEventSource source);
    void NotifyOfMapDelete(const std::string& mapId, CEventSource source);
    void NotifyOfMapEdit(const std::string& mapId, CEventSource source);
    void NotifyOfMapSwitch(const std::string& oldMapId, const std::string& newMapId, CEventSource source);
    void NotifyOfNewContext(CEventSource source);
    void NotifyOfNewGame(CEventSource source);
    void NotifyOfUnitAdd(const std::string& unitId, CEventSource source);
    void NotifyOfUnitDelete(const std::string& unitId, CEventSource source);
    void NotifyOfUnitEdit(const std::string& unitId, CEventSource source);

private:
    template <class Call>
    void Broadcast(const CEventSource& source, const Call& call);

    std::weak_ptr<IGameEventRecipients> fixedRecipients_;
    CVector<IGameEventListener> listeners_;
};
