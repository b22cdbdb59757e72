/*
 * Runs its member actions as one entry, executing first to last and reversing last to first. When
 * a member stops with a lost map or a refusal, the members already run are undone in the opposite
 * direction before the error is passed on; any other error passes on at once, with nothing undone.
 * Merging is handed to the last member, and undoability is taken from the members.
 */
#include "actions/CActionGroup.h"

#include "actions/CActionContext.h"
#include "actions/CMapLost.h"
#include "actions/CMethodTrace.h"
#include "platform/runtime/Refusal.h"
#include "platform/runtime/RuntimeError.h"

#include <exception>

namespace {

// A member stopped by one of these has changed nothing.
bool StoppedUnchanged(const std::exception& error)
{
    return dynamic_cast<const CMapLost*>(&error) != nullptr || dynamic_cast<const Refusal*>(&error) != nullptr;
}

} // namespace

void CActionGroup::AddAction(std::shared_ptr<IAction> action)
{
    if (!action) {
        throw RuntimeError(Errors::ObjectNotSet, "CActionGroup.AddAction");
    }
    // Once false, the flag never returns to true.
    if (!action->Reversable()) {
        reversable_ = false;
    }
    actions_.AddItem(std::move(action));
}

void CActionGroup::Execute(const CActionContext& context)
{
    CMethodTrace trace(context.trace.get(), "IAction_Execute", "CActionGroup");
    // Members are numbered from 1 to Count.
    for (int i = 1; i <= actions_.Count(); ++i) {
        try {
            actions_.Item(i)->Execute(context);
        } catch (const std::exception& error) {
            if (!StoppedUnchanged(error)) {
                throw;
            }
            // Members 1 to i-1 have run and are reversed newest first: if member 3 is refused, 2
            // and then 1 are reversed.
            for (int done = i - 1; done >= 1; --done) {
                actions_.Item(done)->Reverse(context);
            }
            throw;
        }
    }
}

void CActionGroup::Reverse(const CActionContext& context)
{
    CMethodTrace trace(context.trace.get(), "IAction_Reverse", "CActionGroup");
    for (int i = actions_.Count(); i >= 1; --i) {
        try {
            actions_.Item(i)->Reverse(context);
        } catch (const std::exception& error) {
            if (!StoppedUnchanged(error)) {
                throw;
            }
            // The members after i were already reversed, so they are executed again in order: with
            // 4 members and member 2 refused, 3 and then 4 run again.
            for (int done = i + 1; done <= actions_.Count(); ++done) {
                actions_.Item(done)->Execute(context);
            }
            throw;
        }
    }
}

bool CActionGroup::CanChain(const IAction& action) const
{
    // Only the last member is asked, and only when chaining is allowed and the group has at least
    // one member.
    return allowChain_ && actions_.Count() > 0 && actions_.Item(actions_.Count())->CanChain(action);
}

void CActionGroup::Chain(const IAction& action)
{
    if (actions_.Count() > 0) {
        actions_.Item(actions_.Count())->Chain(action);
    }
}
