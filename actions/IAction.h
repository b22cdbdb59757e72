#pragma once
// An undoable edit of the open game. Its creator fills its public fields and hands it to the
// action manager, which executes it at once, records it, and later reverses and redoes it,
// each time in the context the manager hands it.
#include <string>

struct CActionContext;

class IAction {
public:
    virtual ~IAction() = default;
    // The name the Action menu shows after "&Undo " and "&Redo ".
    virtual std::string Caption() const = 0;
    // Makes the edit: once when the action is handed over, and again on every Redo.
    virtual void Execute(const CActionContext& context) = 0;
    // Takes back what the last Execute did.
    virtual void Reverse(const CActionContext& context) = 0;
    // True when the newer action may be merged into this one instead of becoming an entry
    // of its own.
    virtual bool CanChain(const IAction& action) const = 0;
    // Takes over the newer action's targets; called only after CanChain said yes.
    virtual void Chain(const IAction& action) = 0;
    // False for an edit that cannot be undone: the history is cleared after it.
    virtual bool Reversable() const = 0;
};
