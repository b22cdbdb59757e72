/*
 * Sets a map's text and merges later text edits of the same map into itself, counting each merged
 * edit so that one Reverse takes all their changes back.
 */
#include "actions/CActionEditMapText.h"

#include "actions/CActionRun.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"

void CActionEditMapText::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionEditMapText");
    const auto map = run.ActivateMap(MapId);
    // The old text is taken only once, so a Redo cannot replace it with text this action set, and
    // Reverse always returns to the text from before the first commit.
    if (!oldTextCaptured_) {
        oldText_ = map->Text();
        oldTextCaptured_ = true;
    }
    run.RequireRoomToGrow(CGameLimits::TextGrowth(map->Text(), NewText, false));
    map->SetText(NewText);
    run.Events().NotifyOfMapEdit(map->Id(), run.Source());
    run.AddChanges(1);
}

void CActionEditMapText::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionEditMapText");
    const auto map = run.ActivateMap(MapId);
    map->SetText(oldText_);
    run.TakeBackChanges(1);
    // One change for this entry plus one for each merged edit: three merged commits take back 1 +
    // 2.
    run.TakeBackChanges(chainCount_.TakeAll());
    run.Events().NotifyOfMapEdit(map->Id(), run.Source());
}

bool CActionEditMapText::CanChain(const IAction& action) const
{
    // Any other kind of action, or a text edit of another map, starts a new entry.
    const auto* other = dynamic_cast<const CActionEditMapText*>(&action);
    return other != nullptr && other->MapId == MapId;
}

void CActionEditMapText::Chain(const IAction& action)
{
    if (const auto* other = dynamic_cast<const CActionEditMapText*>(&action)) {
        // Only the newest text is kept; the saved old text is left alone.
        NewText = other->NewText;
        chainCount_.Add();
    }
}
