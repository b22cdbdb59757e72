#include "actions/CActionMgr.h"

#include "actions/CActionDeclined.h"
#include "actions/CMethodTrace.h"
#include "actions/IAction.h"
#include "core/CZentavo.h"
#include "model/CGame.h"
#include "platform/RuntimeError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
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

CActionMgr::CActionMgr(std::weak_ptr<const CZentavo> root) : root_(std::move(root))
{
}

CActionContext CActionMgr::Context()
{
    CActionContext context;
    if (const auto root = root_.lock()) {
        context.game = root->Game();
        context.events = root->EventMgr();
        context.ids = root->IdMaker();
        context.windows = root->Gui();
        context.module = root->Context();
        context.trace = root->Trace();
    }
    context.history = this;
    return context;
}

void CActionMgr::Execute(const std::shared_ptr<IAction>& action)
{
    if (!action) {
        throw RuntimeError(Errors::ObjectNotSet, "CActionMgr.Execute");
    }
    CRunning running(*this, "CActionMgr.Execute");
    const CActionContext context = Context();
    CMethodTrace trace(context.trace, "Execute", "CActionMgr");
    const std::string className = ClassNameOf(*action);
    trace.Denote("Action =" + className);

    // The undone entries are dropped; an action that fails before changing anything gets
    // them back, newest last.
    std::vector<std::shared_ptr<IAction>> undone;
    while (actions_.Count() > undoPos_) {
        undone.insert(undone.begin(), actions_.Item(actions_.Count()));
        actions_.DeleteItem(actions_.Count());
    }

    std::shared_ptr<IAction> last;
    if (actions_.Count() > 0) {
        trace.Denote("Testing For Chain");
        if (auto newest = actions_.Item(actions_.Count()); newest->CanChain(*action)) {
            trace.Denote("CanChain");
            last = std::move(newest);
        }
    }
    if (!last) {
        trace.Denote("Cannot Chain");
        actions_.AddItem(action);
    }

    trace.Denote("Executing Action " + className);
    try {
        action->Execute(context);
    } catch (...) {
        if (!last) {
            actions_.DeleteItem(actions_.Count());
        }
        if (!RecoverFromFailure(context)) {
            for (auto& entry : undone) {
                actions_.AddItem(std::move(entry));
            }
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

    while (actions_.Count() > kMaxEntries) {
        actions_.DeleteItem(1);
    }
    undoPos_ = actions_.Count();
    trace.Denote("UndoPos=" + std::to_string(undoPos_));
    if (!action->Reversable()) {
        ClearHistory(context);
    }
}

void CActionMgr::Undo()
{
    CRunning running(*this, "CActionMgr.Undo");
    const CActionContext context = Context();
    CMethodTrace trace(context.trace, "Undo", "CActionMgr");
    const auto action = NextUndoAction();
    if (!action) {
        return;
    }
    --undoPos_;
    try {
        action->Reverse(context);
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
    CMethodTrace trace(context.trace, "Redo", "CActionMgr");
    const auto action = NextRedoAction();
    if (!action) {
        return;
    }
    ++undoPos_;
    try {
        action->Execute(context);
    } catch (...) {
        if (!RecoverFromFailure(context)) {
            --undoPos_;
        }
        throw;
    }
}

std::shared_ptr<IAction> CActionMgr::NextUndoAction() const
{
    return undoPos_ > 0 ? actions_.Item(undoPos_) : nullptr;
}

std::shared_ptr<IAction> CActionMgr::NextRedoAction() const
{
    return undoPos_ < actions_.Count() ? actions_.Item(undoPos_ + 1) : nullptr;
}

void CActionMgr::Clear()
{
    CRunning running(*this, "CActionMgr.Clear");
    ClearHistory(Context());
}

void CActionMgr::ClearHistory(const CActionContext& context)
{
    CMethodTrace trace(context.trace, "Clear", "CActionMgr");
    actions_.Clear();
    undoPos_ = 0;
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
