/*
 * Replaces the game's name and remarks and keeps the old ones, which Reverse sets back.
 */
#include "actions/CActionEditGame.h"

#include "actions/CActionRun.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"

void CActionEditGame::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionEditGame");
    auto& game = run.Game();
    // Room for both new texts is checked before anything is saved or set, so a refusal leaves the
    // game and the saved old values unchanged.
    run.RequireRoomToGrow(CGameLimits::TextGrowth(game.Name(), Name, true) +
                          CGameLimits::TextGrowth(game.Remarks(), Remarks, true));
    oldName_ = game.Name();
    oldRemarks_ = game.Remarks();
    game.SetName(Name);
    game.SetRemarks(Remarks);
    run.Events().NotifyOfGameEdit(run.Source());
    run.AddChanges(1);
}

void CActionEditGame::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionEditGame");
    auto& game = run.Game();
    game.SetName(oldName_);
    game.SetRemarks(oldRemarks_);
    run.TakeBackChanges(1);
    run.Events().NotifyOfGameEdit(run.Source());
}
