/*
 * Lists the built-in game modules: a constant table pairs each module's Info accessor with a
 * factory, and All returns it as a span in the order written.
 */
#include "modules/builtin/CBuiltInGames.h"

#include "modules/builtin/CChessGame.h"
#include "modules/builtin/CDrelmarkGame.h"
#include "modules/builtin/CKessmireGame.h"
#include "modules/builtin/CTessaroGame.h"
#include "modules/builtin/CVhGame.h"
#include "modules/builtin/CVheGame.h"
#include "modules/builtin/CVhpGame.h"

#include <array>

namespace {

template <class Module>
std::shared_ptr<IGameContext> Make()
{
    // Each call makes a new, default-constructed module, so two calls never return the same
    // object.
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
