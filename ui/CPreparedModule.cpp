/*
 * Prepares a module and a game of it without changing what is current. The constructor activates
 * the module aside unless it is current and reads the game with it as context. Commit adopts the
 * module and hands over the game; a failed read or the destructor deactivates a module that was
 * activated here and not committed.
 */
#include "ui/CPreparedModule.h"

#include "core/CGui.h"
#include "core/FProgressWin.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/IGameContext.h"
#include "ui/CContextSwitch.h"
#include "ui/CProgressDisplay.h"

CPreparedModule::CPreparedModule(std::shared_ptr<IGameContext> module, const GameReader& read)
    : module_(std::move(module))
{
    const auto app = GetApp();
    const auto current = app->Context();
    if (!current || current->Id() != module_->Id()) {
        CProgressDisplay progress(app->Gui()->ProgressWin());
        CContextSwitch::ActivateAside(*module_, progress.Window());
        activatedAside_ = true;
    }
    try {
        game_ = ReadGame(read);
    } catch (...) {
        GiveUp();
        throw;
    }
}

CPreparedModule::~CPreparedModule()
{
    GiveUp();
}

void CPreparedModule::GiveUp() noexcept
{
    if (!activatedAside_) {
        return;
    }
    // Cleared before deactivating, so later calls do nothing even when Deactivate throws.
    activatedAside_ = false;
    try {
        module_->Deactivate();
    } catch (...) {
        // The refusal that gave the preparation up is what the user must learn.
    }
}

std::shared_ptr<CGame> CPreparedModule::ReadGame(const GameReader& read) const
{
    const auto app = GetApp();
    const auto current = app->Context();
    app->SetContext(module_);
    try {
        auto game = read();
        // The previous context is restored on both paths, so the module is the context for the
        // read alone.
        app->SetContext(current);
        return game;
    } catch (...) {
        app->SetContext(current);
        throw;
    }
}

std::shared_ptr<CGame> CPreparedModule::Commit(CEventSource source)
{
    if (activatedAside_) {
        CContextSwitch(source).Adopt(module_);
        activatedAside_ = false;
    }
    return std::move(game_);
}
