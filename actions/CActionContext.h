#pragma once
// What an action runs in, handed to it by the history for every Execute and Reverse: the
// open game, the broadcaster of the events it raises, the id maker, the window holder (the
// board's size and update lock, the wait pointer), the current module and the trace. Each
// may be empty: the action refuses what it cannot do without it.
#include <memory>

class CActionMgr;
class CDebug;
class CGame;
class CGameEventMgr;
class CGui;
class CIdMaker;
class FBoardMdc;
class IGameContext;
class ScreenPointer;

struct CActionContext {
    std::shared_ptr<CGame> game{};
    std::shared_ptr<CGameEventMgr> events{};
    std::shared_ptr<const CIdMaker> ids{};
    std::shared_ptr<CGui> windows{};
    std::shared_ptr<IGameContext> module{};
    std::shared_ptr<CDebug> trace{};
    // The history the action runs in, told when the action begins to change the model.
    CActionMgr* history = nullptr;

    // The board window of the main window; empty while there is none.
    std::shared_ptr<FBoardMdc> Board() const;
    // The application-wide mouse pointer; empty while there is none.
    std::shared_ptr<ScreenPointer> MousePointer() const;
};
