#pragma once
// The history of the open game's edits: it runs each action, keeps the newest 25 entries,
// merges an action into the newest entry when that entry accepts it, and undoes and redoes
// entries in order. Every action runs in the context the history hands it, read afresh from
// the root for each call: the open game, the event manager, the id maker, the windows.
//
// A map that comes back empty (its cache file was damaged outside the program) takes the
// entries recorded before it with it: they may refer to the units and arrows it lost. From
// the moment the game notes the loss, however it was found (by an entry, a tab, a save), the
// history reads as empty, and its next call lets the entries go. An entry that meets the
// loss stops before it changes anything (CMapLost) and reports no error of its own: the
// game keeps the loss for the windows to tell. An action that is refused (Refusal: an edit
// past what a game record can count) has changed nothing either: the history stays as it
// was, and the refusal reaches the caller.
//
// Any other failure inside an action reaches the caller. The manager first takes back the
// record it made; when the action had already begun to change the model (it counted a
// change or raised an event), the history no longer matches the model and is cleared, and
// the change counter is kept above 0 so that the changes are still offered for saving.
#include "actions/CActionContext.h"

#include <deque>
#include <memory>
#include <string>

class CGame;
class CZentavo;
class IAction;

class CActionMgr {
public:
    static constexpr int kMaxEntries = 25;

    // The history of the root's games; without a root the actions find no game to edit.
    explicit CActionMgr(std::weak_ptr<const CZentavo> root = {});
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

    // The entries read as a list, oldest first, positions from 1.
    class Entries {
    public:
        explicit Entries(const std::deque<std::shared_ptr<IAction>>& entries) : entries_(entries) {}
        int Count() const { return static_cast<int>(entries_.size()); }
        // Raises error 1 ("Out Of Bounds") outside 1 to Count, as a list does.
        std::shared_ptr<IAction> Item(int position) const;

    private:
        const std::deque<std::shared_ptr<IAction>>& entries_;
    };
    // The entries; the first UndoPos of them are done. None once the game has lost a map
    // since they were recorded.
    Entries Actions() const;
    int UndoPos() const;

    // Called by a running action as it starts to change the model: a failure from here on
    // may leave the model partly changed.
    void NoteChange() { changed_ = true; }

    // The context the history's actions run in now.
    CActionContext Context();

private:
    class CRunning;

    void ClearHistory(const CActionContext& context);
    // Whether the game the entries were recorded in has lost a map since.
    bool MetLostMap() const;
    // Forgets the entries once the game has lost a map since they were recorded.
    void ForgetLostMaps(const CActionContext& context);
    // After a failed action: the history goes when the model may be partly changed.
    // Returns true when it went.
    bool RecoverFromFailure(const CActionContext& context);

    std::weak_ptr<const CZentavo> root_;
    // The root itself, reached only while root_ has not expired.
    const CZentavo* rootObject_;
    // A queue, so that dropping the oldest of a full history moves none of the others.
    std::deque<std::shared_ptr<IAction>> actions_;
    int undoPos_ = 0;
    // The game the entries are edits of, and how many maps it had lost when the oldest of
    // them was recorded.
    std::weak_ptr<const CGame> recordedIn_;
    int lossesWhenRecorded_ = 0;
    bool running_ = false;
    bool changed_ = false;
};
