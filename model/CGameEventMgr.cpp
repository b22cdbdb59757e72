/*
 * Delivers each game event through one template, Broadcast: every Notify method wraps its ids in a
 * call to the matching listener method. A broadcast asks the fixed-recipient source for positions
 * 1 to 9, then walks a snapshot of the registered listeners, skipping whichever object the
 * CEventSource names. The fixed source is held weakly, so the manager never keeps it alive, while
 * the listener list owns its listeners until Unregister.
 */
#include "model/CGameEventMgr.h"

#include "model/IGameEventListener.h"
#include "model/IGameEventRecipients.h"
#include "platform/runtime/RuntimeError.h"

#include <vector>

namespace {
// Every position from 1 to 9 is asked for; a position with no recipient is skipped, not taken as
// the end.
constexpr int kFixedRecipientCount = 9;
}

void CGameEventMgr::SetFixedRecipients(std::weak_ptr<IGameEventRecipients> recipients)
{
    // Once this source is gone, Broadcast stops asking for fixed recipients but still reaches the
    // registered listeners.
    fixedRecipients_ = std::move(recipients);
}

void CGameEventMgr::Register(std::shared_ptr<IGameEventListener> listener)
{
    // A null listener is refused here, so Broadcast can dereference every registered entry without
    // checking it.
    if (!listener) {
        throw RuntimeError(Errors::ObjectNotSet, "CGameEventMgr.Register");
    }
    listeners_.AddItem(std::move(listener));
}

void CGameEventMgr::Unregister(const std::shared_ptr<IGameEventListener>& listener)
{
    listeners_.RemoveItem(listener);
}

// The call is run once for each recipient that is present and is not the source; it runs
// synchronously, so the ids it captures by reference stay valid throughout.
template <class Call>
void CGameEventMgr::Broadcast(const CEventSource& source, const Call& call)
{
    // No step catches: a recipient's error ends the broadcast and reaches the caller.
    for (int position = 1; position <= kFixedRecipientCount; ++position) {
        // Fetched afresh each time: a recipient may load or unload windows meanwhile.
        const auto recipients = fixedRecipients_.lock();
        // A source that goes away mid-broadcast ends only the fixed part; the listeners below
        // still hear the event.
        if (!recipients) {
            break;
        }
        const auto recipient = recipients->FixedRecipient(position);
        // Is compares the most-derived address, so a window that raised the event is skipped even
        // though it reaches here as an IGameEventListener rather than through the pointer it
        // passed.
        if (recipient && !source.Is(recipient.get())) {
            call(*recipient);
        }
    }
    // The listeners registered when this step begins, each as long as it stays registered:
    // one registered meanwhile waits for the next broadcast, and an unregistration does
    // not shift a later listener out of this one.
    const std::vector<std::shared_ptr<IGameEventListener>> registered(listeners_.begin(), listeners_.end());
    for (const auto& listener : registered) {
        // IndexOf gives 0 for a listener no longer registered, such as one an earlier recipient
        // unregistered during this broadcast, and it is skipped. A listener registered twice is in
        // the snapshot twice and is called twice while it stays registered.
        if (listeners_.IndexOf(listener) != 0 && !source.Is(listener.get())) {
            call(*listener);
        }
    }
}

void CGameEventMgr::NotifyOfArrowAdd(const std::string& arrowId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfArrowAdd(arrowId); });
}

void CGameEventMgr::NotifyOfArrowDelete(const std::string& arrowId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfArrowDelete(arrowId); });
}

void CGameEventMgr::NotifyOfArrowEdit(const std::string& arrowId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfArrowEdit(arrowId); });
}

void CGameEventMgr::NotifyOfGameEdit(CEventSource source)
{
    Broadcast(source, [](IGameEventListener& listener) { listener.NotifyOfGameEdit(); });
}

void CGameEventMgr::NotifyOfGroupAdd(const std::string& groupId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfGroupAdd(groupId); });
}

void CGameEventMgr::NotifyOfGroupDelete(const std::string& groupId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfGroupDelete(groupId); });
}

void CGameEventMgr::NotifyOfGroupSwitch(const std::string& oldGroupId, const std::string& newGroupId,
                                        CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfGroupSwitch(oldGroupId, newGroupId); });
}

void CGameEventMgr::NotifyOfMapAdd(const std::string& mapId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfMapAdd(mapId); });
}

void CGameEventMgr::NotifyOfMapDelete(const std::string& mapId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfMapDelete(mapId); });
}

void CGameEventMgr::NotifyOfMapEdit(const std::string& mapId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfMapEdit(mapId); });
}

void CGameEventMgr::NotifyOfMapSwitch(const std::string& oldMapId, const std::string& newMapId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfMapSwitch(oldMapId, newMapId); });
}

void CGameEventMgr::NotifyOfNewContext(CEventSource source)
{
    Broadcast(source, [](IGameEventListener& listener) { listener.NotifyOfNewContext(); });
}

void CGameEventMgr::NotifyOfNewGame(CEventSource source)
{
    Broadcast(source, [](IGameEventListener& listener) { listener.NotifyOfNewGame(); });
}

void CGameEventMgr::NotifyOfUnitAdd(const std::string& unitId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfUnitAdd(unitId); });
}

void CGameEventMgr::NotifyOfUnitDelete(const std::string& unitId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfUnitDelete(unitId); });
}

void CGameEventMgr::NotifyOfUnitEdit(const std::string& unitId, CEventSource source)
{
    Broadcast(source, [&](IGameEventListener& listener) { listener.NotifyOfUnitEdit(unitId); });
}
