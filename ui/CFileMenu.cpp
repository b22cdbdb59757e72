/*
 * Handles the File menu. Constructor takes the eight items by position, passing over the two
 * separators, and binds each command. New Game and Open Game share one path: the save prompt, a
 * check that a module is installed, the choice of module or file, and a CPreparedModule that
 * readies the module and builds or reads its game. Replace then releases the current game and
 * commits the prepared module and game, announcing both changes with the menu as the source. Open
 * Game first finds the module through the id that the file's header names. Save and Exit hand
 * straight over to the persistence manager and the main window.
 */
#include "ui/CFileMenu.h"

#include "actions/CActionMgr.h"
#include "actions/CWaitPointer.h"
#include "core/CGui.h"
#include "core/FMainMdi.h"
#include "core/FNewGameDlg.h"
#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/CGameTerminator.h"
#include "model/IGameContext.h"
#include "platform/files/FileSystem.h"
#include "ui/CPreparedModule.h"
#include "ui/ProgramMessage.h"

#include <cstdint>
#include <exception>

void CFileMenu::Constructor(const CVector<MenuItem>& items)
{
    mwFile = TakeItem(items, 1, "&File");
    mwNewGame = TakeItem(items, 2, "&New Game");
    mwOpenGame = TakeItem(items, 3, "&Open Game...");
    TakeItem(items, 4, "-");
    mwSaveGame = TakeItem(items, 5, "&Save Game");
    mwSaveGameAs = TakeItem(items, 6, "Save Game &As...");
    TakeItem(items, 7, "-");
    mwExit = TakeItem(items, 8, "E&xit");

    OnOpen(mwFile, [this] { Refresh(); });
    OnClick(mwNewGame, [this] { NewGame(); });
    OnClick(mwOpenGame, [this] { OpenGame(); });
    OnClick(mwSaveGame, [this] { SaveGame(); });
    OnClick(mwSaveGameAs, [this] { SaveGameAs(); });
    OnClick(mwExit, [this] { Exit(); });
}

void CFileMenu::Refresh() const
{
    const bool hasGame = GetApp()->Game() != nullptr;
    mwNewGame->SetEnabled(true);
    mwOpenGame->SetEnabled(true);
    mwSaveGame->SetEnabled(hasGame);
    mwSaveGameAs->SetEnabled(hasGame);
    mwExit->SetEnabled(true);
}

void CFileMenu::NewGame()
{
    // The prompt comes first, so a user who keeps the game is never told about missing modules.
    if (!OfferToSaveCurrentGame() || !ModulesInstalled()) {
        return;
    }
    const auto app = GetApp();
    const auto dialog = app->Gui()->NewGameDlg();
    if (dialog->Display() != DialogResult::Ok) {
        return;
    }
    // The wait pointer lives until the method returns, so it covers both the module's preparation
    // and the swap in Replace.
    CWaitPointer wait(app->Gui()->MousePointer());
    const auto modules = app->ContextMgr();
    const auto module = modules->Context(modules->PosOfContext(dialog->SelectedGameId()));
    CPreparedModule prepared(module, [&module] { return module->CreateDefaultGame(); });
    Replace(prepared);
}

void CFileMenu::OpenGame()
{
    if (!OfferToSaveCurrentGame() || !ModulesInstalled()) {
        return;
    }
    const auto persist = GetApp()->PersistMgr();
    const std::string path = persist->SelectFileToOpen();
    if (path.empty()) {
        return;
    }
    const auto module = ModuleOfFile(path);
    if (!module) {
        // No module means the file is missing or unreadable, or it names no id or an id that no
        // installed module has; no persistence reason applies, so the reason is empty.
        ShowInvalidGameFile(path, "");
        return;
    }
    // Shown once the wait pointer has gone and the module read aside has been let go.
    if (!LoadGame(module, path)) {
        ShowInvalidGameFile(path, persist->FailureReason());
    }
}

void CFileMenu::SaveGame() const
{
    GetApp()->PersistMgr()->SaveCurrentGame();
}

void CFileMenu::SaveGameAs() const
{
    GetApp()->PersistMgr()->SaveCurrentGameAs();
}

void CFileMenu::Exit() const
{
    GetApp()->Gui()->MainMdi()->Unload();
}

bool CFileMenu::OfferToSaveCurrentGame() const
{
    const auto app = GetApp();
    // With no game open there is nothing to lose, so the prompt is skipped.
    return !app->Game() || app->PersistMgr()->AbandonCurrentGame();
}

void CFileMenu::ReleaseCurrentGame()
{
    const auto app = GetApp();
    auto game = app->Game();
    if (!game) {
        return;
    }
    app->SetGame(nullptr);
    app->EventMgr()->NotifyOfNewGame(this);
    // Handed over only once the windows and the history have let go of it, so that a small
    // game is gone at once and a large one is taken apart while the next one is played.
    std::make_shared<CGameTerminator>(app->Clock(), app->Time())->UnloadGame(std::move(game));
}

bool CFileMenu::ModulesInstalled() const
{
    // A count of zero shows the message and ends the command before any dialog.
    if (GetApp()->ContextMgr()->ContextCount() > 0) {
        return true;
    }
    ShowProgramMessage("You currently don't have any Zentavo Modules loaded on your system!",
                       MessageBoxIcon::Information);
    return false;
}

std::shared_ptr<IGameContext> CFileMenu::ModuleOfFile(const std::string& path) const
{
    const auto app = GetApp();
    // Only a regular file is read: reading a pipe or a device could wait for ever.
    if (!FileSystem::FileExists(path)) {
        return nullptr;
    }
    std::string id;
    try {
        id = app->PersistMgr()->ContextIdFromFile(path);
    } catch (const std::exception&) {
        return nullptr; // a file that cannot be read is no game file
    }
    const auto modules = app->ContextMgr();
    // Positions start at 1, so 0 covers both an empty id and an id that no installed module
    // carries.
    const std::int32_t position = id.empty() ? 0 : modules->PosOfContext(id);
    return position > 0 ? modules->Context(position) : nullptr;
}

bool CFileMenu::LoadGame(const std::shared_ptr<IGameContext>& module, const std::string& path)
{
    const auto app = GetApp();
    CWaitPointer wait(app->Gui()->MousePointer());
    const auto persist = app->PersistMgr();
    CPreparedModule prepared(module, [&persist, &path] { return persist->OpenGameFile(path); });
    // Without a game, prepared is never committed, and the current game and module stay as they
    // were.
    if (!prepared.HasGame()) {
        return false;
    }
    Replace(prepared);
    return true;
}

void CFileMenu::Replace(CPreparedModule& prepared)
{
    const auto app = GetApp();
    // The old game goes first, with its own NotifyOfNewGame; the prepared module and game are
    // committed after it, followed by a second announcement.
    ReleaseCurrentGame();
    app->SetGame(prepared.Commit(this));
    app->EventMgr()->NotifyOfNewGame(this);
}
