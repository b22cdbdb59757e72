#include "actions/CActionMgr.h"

#include "actions/CActionDeclined.h"
#include "actions/CMapLost.h"
#include "actions/CMethodTrace.h"
#include "actions/IAction.h"
#include "core/CZentavo.h"
#include "model/CGame.h"
#include "platform/runtime/Refusal.h"
#include "platform/runtime/RuntimeError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {

// The action's class name as the trace shows it, "CActionMoveUnit" for example.
std::string ClassNameOf(const IAction& action)
{
    const char* mangled = typeid(action).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

bool IsDeclined(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CActionDeclined&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// Marks the manager busy for one public call, so that a call from inside it (a listener
// reacting to an action's event) is refused instead of changing the history under the
// running action.
class CActionMgr::CRunning {
public:
    CRunning(CActionMgr& manager, const char* source) : manager_(manager)
    {
        if (manager_.running_) {
            throw RuntimeError(Errors::InvalidProcedureCall, source,
                               "The action history cannot be used while one of its actions is running");
        }
        manager_.running_ = true;
        manager_.changed_ = false;
    }
    ~CRunning() { manager_.running_ = false; }
    CRunning(const CRunning&) = delete;
    CRunning& operator=(const CRunning&) = delete;

private:
    CActionMgr& manager_;
};

std::shared_ptr<IAction> CActionMgr::Entries::Item(int position) const
{
    if (position < 1 || position > Count()) {
        throw RuntimeError(Errors::ListOutOfBounds, "CActionMgr.Actions");
    }
    return entries_[static_cast<std::size_t>(position - 1)];
}

CActionMgr::CActionMgr(std::weak_ptr<const CZentavo> root) : root_(std::move(root)), rootObject_(root_.lock().get())
{
}

CActionContext CActionMgr::Context()
{
    // Asked, not locked, for every call: the root goes only on the main thread, where the
    // history runs, so a root that has not expired stays while its managers are copied.
    if (root_.expired()) {
        return {.history = this};
    }
    const CZentavo& root = *rootObject_;
    return {.game = root.Game(),
            .events = root.EventMgr(),
            .ids = root.IdMaker(),
            .windows = root.Gui(),
            .module = root.Context(),
            .trace = root.Trace(),
            .history = this};
}

void CActionMgr::Execute(const std::shared_ptr<IAction>& action)
{
    if (!action) {
        throw RuntimeError(Errors::ObjectNotSet, "CActionMgr.Execute");
    }
    CRunning running(*this, "CActionMgr.Execute");
    const CActionContext context = Context();
    CMethodTrace trace(context.trace.get(), "Execute", "CActionMgr");
    // The class name takes a demangling: made only for the trace's lines.
    const auto denoteClassName = [&trace, &action](std::string_view label) {
        if (trace.Enabled()) {
            trace.Denote(label, ClassNameOf(*action));
        }
    };
    denoteClassName("Action =");
    ForgetLostMaps(context);

    // The undone entries are dropped; an action that fails before changing anything gets
    // them back, newest last.
    std::vector<std::shared_ptr<IAction>> undone;
    if (const auto firstUndone = actions_.begin() + undoPos_; firstUndone != actions_.end()) {
        undone.assign(std::make_move_iterator(firstUndone), std::make_move_iterator(actions_.end()));
        actions_.erase(firstUndone, actions_.end());
    }

    std::shared_ptr<IAction> last;
    if (!actions_.empty()) {
        trace.Denote("Testing For Chain");
        if (const auto& newest = actions_.back(); newest->CanChain(*action)) {
            trace.Denote("CanChain");
            last = newest;
        }
    }
    if (!last) {
        trace.Denote("Cannot Chain");
        if (actions_.empty()) {
            recordedIn_ = context.game;
            lossesWhenRecorded_ = context.game ? context.game->MapLossCount() : 0;
        }
        actions_.push_back(action);
    }

    // The history as it was before the call, the action's own record taken back.
    const auto restore = [&] {
        if (!last) {
            actions_.pop_back();
        }
        actions_.insert(actions_.end(), std::make_move_iterator(undone.begin()), std::make_move_iterator(undone.end()));
    };
    denoteClassName("Executing Action ");
    try {
        action->Execute(context);
    } catch (const CMapLost&) {
        restore();
        ForgetLostMaps(context);
        return;
    } catch (const Refusal&) {
        restore();
        throw;
    } catch (...) {
        if (!RecoverFromFailure(context)) {
            restore();
            // An action that had nothing to do leaves no entry and reports nothing.
            if (IsDeclined(std::current_exception())) {
                return;
            }
        }
        throw;
    }
    // The entry takes over the action's targets only once the action has run: a merge that
    // failed leaves the entry as it was.
    if (last) {
        last->Chain(*action);
        trace.Denote("Did Chain");
    }

    while (actions_.size() > kMaxEntries) {
        actions_.pop_front();
    }
    undoPos_ = static_cast<int>(actions_.size());
    if (trace.Enabled()) {
        trace.Denote("UndoPos=", std::to_string(undoPos_));
    }
    if (!action->Reversable()) {
        ClearHistory(context);
    }
}

void CActionMgr::Undo()
{
    CRunning running(*this, "CActionMgr.Undo");
    const CActionContext context = Context();
    CMethodTrace trace(context.trace.get(), "Undo", "CActionMgr");
    ForgetLostMaps(context);
    if (undoPos_ == 0) {
        return;
    }
    // The entry stays while it runs: no other call of the manager runs meanwhile.
    IAction& action = *actions_[static_cast<std::size_t>(undoPos_ - 1)];
    --undoPos_;
    try {
        action.Reverse(context);
    } catch (const CMapLost&) {
        ++undoPos_;
        ForgetLostMaps(context);
    } catch (const Refusal&) {
        ++undoPos_;
        throw;
    } catch (...) {
        if (!RecoverFromFailure(context)) {
            ++undoPos_;
        }
        throw;
    }
}

void CActionMgr::Redo()
{
    CRunning running(*this, "CActionMgr.Redo");
    const CActionContext context = Context();
    CMethodTrace trace(context.trace.get(), "Redo", "CActionMgr");
    ForgetLostMaps(context);
    if (undoPos_ == static_cast<int>(actions_.size())) {
        return;
    }
    IAction& action = *actions_[static_cast<std::size_t>(undoPos_)];
    ++undoPos_;
    try {
        action.Execute(context);
    } catch (const CMapLost&) {
        --undoPos_;
        ForgetLostMaps(context);
    } catch (const Refusal&) {
        --undoPos_;
        throw;
    } catch (...) {
        if (!RecoverFromFailure(context)) {
            --undoPos_;
        }
        throw;
    }
}

std::shared_ptr<IAction> CActionMgr::NextUndoAction() const
{
    return UndoPos() > 0 ? actions_[static_cast<std::size_t>(undoPos_ - 1)] : nullptr;
}

std::shared_ptr<IAction> CActionMgr::NextRedoAction() const
{
    return !MetLostMap() && undoPos_ < static_cast<int>(actions_.size()) ? actions_[static_cast<std::size_t>(undoPos_)]
                                                                         : nullptr;
}

CActionMgr::Entries CActionMgr::Actions() const
{
    static const std::deque<std::shared_ptr<IAction>> kNone;
    return Entries(MetLostMap() ? kNone : actions_);
}

int CActionMgr::UndoPos() const
{
    return MetLostMap() ? 0 : undoPos_;
}

void CActionMgr::Clear()
{
    CRunning running(*this, "CActionMgr.Clear");
    ClearHistory(Context());
}

void CActionMgr::ClearHistory(const CActionContext& context)
{
    CMethodTrace trace(context.trace.get(), "Clear", "CActionMgr");
    // Released newest first.
    while (!actions_.empty()) {
        actions_.pop_back();
    }
    undoPos_ = 0;
}

bool CActionMgr::MetLostMap() const
{
    // A loss found outside the history (a tab, a save) counts from the moment it is found,
    // before the next call of the manager lets the entries go.
    if (actions_.empty() || root_.expired()) {
        return false;
    }
    const auto game = rootObject_->Game();
    return game && game == recordedIn_.lock() && game->MapLossCount() != lossesWhenRecorded_;
}

void CActionMgr::ForgetLostMaps(const CActionContext& context)
{
    if (MetLostMap()) {
        ClearHistory(context);
    }
}

bool CActionMgr::RecoverFromFailure(const CActionContext& context)
{
    if (!changed_) {
        return false;
    }
    ClearHistory(context);
    // Whatever the action counted or not, the model holds changes that were not saved.
    if (context.game && context.game->Dirty() == 0) {
        context.game->SetDirty(1);
    }
    return true;
}
