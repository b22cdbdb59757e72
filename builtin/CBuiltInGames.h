#pragma once
// The seven built-in game module classes, each with its constants and a maker of its
// module object: the module manager's table of installed file names and legacy ids.
#include "builtin/CBuiltInGameInfo.h"

#include <memory>
#include <span>

class CContextMgr;
class IGameContext;

class CBuiltInGames {
public:
    struct Entry {
        const CBuiltInGameInfo& (*Info)();
        std::shared_ptr<IGameContext> (*Create)();
    };

    static std::span<const Entry> All();
    // Enters every class into the module manager under its installed file name and legacy
    // id, before the manager looks for module files.
    static void AddTo(CContextMgr& modules);
};
