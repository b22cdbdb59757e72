#pragma once
// The seven built-in game module classes, each with its constants and a maker of its
// module object: the module manager's table of installed file names and legacy ids.
#include "builtin/CBuiltInGameInfo.h"

#include <memory>
#include <span>
#include <string>

class CContextMgr;
class IGameContext;

class CBuiltInGames {
public:
    struct Entry {
        const CBuiltInGameInfo& (*Info)();
        std::shared_ptr<IGameContext> (*Create)();
    };

    static std::span<const Entry> All();
    // Whether a file of that name in the modules folder is a built-in module's, in any letter
    // case: the module manager then reads its pictures only, never a definition.
    static bool IsModuleFile(const std::string& fileName);
    // Enters every class into the module manager under its installed file name and legacy
    // id, before the manager looks for module files.
    static void AddTo(CContextMgr& modules);
};
