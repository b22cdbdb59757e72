#pragma once
// An action for the history's own tests. It runs in the frame every action runs in: it
// takes the map step when it has a map, counts one change per Execute (taking back its
// merges on Reverse), raises a game-edit event, and writes "do A", "undo A" and "A takes B"
// to a log. It merges a newer TestAction of the same non-empty key, and can be told to
// fail before or after it has changed anything.
#include "actions/CActionRun.h"
#include "actions/CChainCount.h"
#include "actions/IAction.h"
#include "model/CGameEventMgr.h"
#include "platform/runtime/RuntimeError.h"

#include <memory>
#include <string>
#include <vector>

class TestAction final : public IAction {
public:
    enum class Failure { None, BeforeChange, AfterChange };

    TestAction(std::string name, std::shared_ptr<std::vector<std::string>> log, std::string chainKey = "")
        : name_(std::move(name)), log_(std::move(log)), chainKey_(std::move(chainKey))
    {
    }

    std::string Caption() const override { return name_; }
    void Execute(const CActionContext& context) override { Run(context, "IAction_Execute", "do ", failExecute, 1); }
    void Reverse(const CActionContext& context) override
    {
        // The merges are only taken from the count once the Reverse has run.
        Run(context, "IAction_Reverse", "undo ", failReverse, -1 - chainCount.Value());
        chainCount.TakeAll();
    }
    bool CanChain(const IAction& action) const override
    {
        const auto* other = dynamic_cast<const TestAction*>(&action);
        return other != nullptr && !chainKey_.empty() && other->chainKey_ == chainKey_;
    }
    void Chain(const IAction& action) override
    {
        log_->push_back(name_ + " takes " + action.Caption());
        chainCount.Add();
    }
    bool Reversable() const override { return reversable; }

    std::string mapId;
    bool reversable = true;
    Failure failExecute = Failure::None;
    Failure failReverse = Failure::None;
    CChainCount chainCount;

private:
    void Run(const CActionContext& context, const char* member, const char* verb, Failure failure, int changes)
    {
        CActionRun run(context, *this, member, "TestAction");
        if (!mapId.empty()) {
            run.ActivateMap(mapId);
        }
        if (failure == Failure::BeforeChange) {
            run.Refuse("told to fail");
        }
        if (changes > 0) {
            run.AddChanges(changes);
        } else {
            run.TakeBackChanges(-changes);
        }
        log_->push_back(verb + name_);
        run.Events().NotifyOfGameEdit(run.Source());
        if (failure == Failure::AfterChange) {
            throw RuntimeError(Errors::InvalidProcedureCall, "TestAction", "told to fail");
        }
    }

    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
    std::string chainKey_;
};
