#pragma once
// The history of the open game's edits: it runs each action, keeps the newest 25 entries,
// merges an action into the newest entry when that entry accepts it, and undoes and redoes
// entries in order. It also holds what the actions reach of the board and the screen.
//
// A failure inside an action reaches the caller. The manager first takes back the record it
// made; when the action had already begun to change the model (it counted a change or
// raised an event), the history no longer matches the model and is cleared, and the change
// counter is kept above 0 so that the changes are still offered for saving.
#include "core/CVector.h"

#include <memory>
#include <string>

class IAction;
class IActionBoard;
class IMousePointer;

class CActionMgr {
public:
    static constexpr int kMaxEntries = 25;

    CActionMgr() = default;
    CActionMgr(const CActionMgr&) = delete;
    CActionMgr& operator=(const CActionMgr&) = delete;

    // Runs the action and records it, or merges it into the newest done entry. Refused with
    // error 5 while another call of the manager is running (a listener reacting to an event).
    // An action that declines (CActionDeclined) leaves neither an entry nor an error.
    void Execute(const std::shared_ptr<IAction>& action);
    void Undo();
    void Redo();
    // The entry Undo and Redo would take; empty when there is none.
    std::shared_ptr<IAction> NextUndoAction() const;
    std::shared_ptr<IAction> NextRedoAction() const;
    void Clear();

    // The entries, oldest first; the first UndoPos of them are done.
    const CVector<IAction>& Actions() const { return actions_; }
    int UndoPos() const { return undoPos_; }

    // Called by a running action as it starts to change the model: a failure from here on
    // may leave the model partly changed.
    void NoteChange() { changed_ = true; }

    // The board and the mouse pointer, set by the windows that implement them; empty
    // before they exist.
    void SetBoard(std::weak_ptr<IActionBoard> board) { board_ = std::move(board); }
    std::shared_ptr<IActionBoard> Board() const { return board_.lock(); }
    void SetMousePointer(std::weak_ptr<IMousePointer> pointer) { pointer_ = std::move(pointer); }
    std::shared_ptr<IMousePointer> MousePointer() const { return pointer_.lock(); }

private:
    class CRunning;

    void ClearHistory();
    // After a failed action: the history goes when the model may be partly changed.
    // Returns true when it went.
    bool RecoverFromFailure();

    CVector<IAction> actions_;
    int undoPos_ = 0;
    bool running_ = false;
    bool changed_ = false;
    std::weak_ptr<IActionBoard> board_;
    std::weak_ptr<IMousePointer> pointer_;
};
