#include "actions/CActToolClearArrows.h"

#include "actions/CActionClearArrows.h"
#include "actions/CActionMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"

#include <memory>

void CActToolClearArrows::Invoke()
{
    const auto app = GetApp();
    const auto game = app ? app->Game() : nullptr;
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    const auto map = group ? group->ActiveMap() : nullptr;
    const auto arrows = map ? map->Arrows() : nullptr;
    if (!arrows || arrows->Count() == 0 || !app->ActionMgr()) {
        return;
    }
    auto action = std::make_shared<CActionClearArrows>();
    action->MapId = map->Id();
    app->ActionMgr()->Execute(action);
}
