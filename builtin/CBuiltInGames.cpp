/*
 * Holds one fixed table of the seven built-in modules, pairing each module's constants with a
 * function that builds its module object; All hands out the table, IsModuleFile matches file names
 * against it, and AddTo registers each entry with the module manager.
 */
#include "builtin/CBuiltInGames.h"

#include "builtin/CChessGame.h"
#include "builtin/CDrelmarkGame.h"
#include "builtin/CKessmireGame.h"
#include "builtin/CTessaroGame.h"
#include "builtin/CVhGame.h"
#include "builtin/CVheGame.h"
#include "builtin/CVhpGame.h"
#include "games/CContextMgr.h"
#include "platform/text/TextCodec.h"

#include <algorithm>
#include <array>

namespace {

template <class Module>
std::shared_ptr<IGameContext> Make()
{
    return std::make_shared<Module>();
}

constexpr std::array<CBuiltInGames::Entry, 7> kModules{{
    {&CVheGame::Info, &Make<CVheGame>},
    {&CVhpGame::Info, &Make<CVhpGame>},
    {&CVhGame::Info, &Make<CVhGame>},
    {&CChessGame::Info, &Make<CChessGame>},
    {&CKessmireGame::Info, &Make<CKessmireGame>},
    {&CDrelmarkGame::Info, &Make<CDrelmarkGame>},
    {&CTessaroGame::Info, &Make<CTessaroGame>},
}};

} // namespace

std::span<const CBuiltInGames::Entry> CBuiltInGames::All()
{
    return kModules;
}

bool CBuiltInGames::IsModuleFile(const std::string& fileName)
{
    // Lowering the name first makes the match ignore letter case, so "KSMV4.QXM" finds the entry
    // whose ModuleFile is "ksmv4.qxm"; this depends on the ModuleFile constants being lower case,
    // as their field requires.
    const std::string lower = TextCodec::Lower(fileName);
    return std::any_of(kModules.begin(), kModules.end(),
                       [&lower](const Entry& builtIn) { return builtIn.Info().ModuleFile == lower; });
}

void CBuiltInGames::AddTo(CContextMgr& modules)
{
    for (const Entry& builtIn : kModules) {
        const CBuiltInGameInfo& info = builtIn.Info();
        modules.AddBuiltIn(std::string(info.ModuleFile), std::string(info.OldId), std::string(info.Id), builtIn.Create);
    }
}
