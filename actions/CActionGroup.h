#pragma once
// Several actions as one history entry (a tear-off, a merge or a split of units): executed
// first to last, reversed last to first, under one caption. The members do all the work,
// the map step, the events and the change counter included. A member that meets a lost map
// (CMapLost) or is refused (Refusal: a tear-off past what a map can hold) has changed
// nothing; the members that ran before it are taken back, so the entry as a whole stops
// having changed nothing.
#include "actions/IAction.h"
#include "core/CVector.h"

#include <memory>
#include <string>

class CActionGroup final : public IAction {
public:
    // The display name, set by the creator.
    void SetCaption(const std::string& caption) { caption_ = caption; }
    // Appends a member; one that cannot be undone makes the whole group so for good.
    void AddAction(std::shared_ptr<IAction> action);
    // Whether a following action may be merged into the last member.
    bool AllowChain() const { return allowChain_; }
    void SetAllowChain(bool allowChain) { allowChain_ = allowChain; }
    const CVector<IAction>& Actions() const { return actions_; }

    std::string Caption() const override { return caption_; }
    void Execute(const CActionContext& context) override;
    void Reverse(const CActionContext& context) override;
    bool CanChain(const IAction& action) const override;
    void Chain(const IAction& action) override;
    bool Reversable() const override { return reversable_; }

private:
    CVector<IAction> actions_;
    std::string caption_;
    bool reversable_ = true;
    bool allowChain_ = false;
};
