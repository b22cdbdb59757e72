/*
 * Extracts a module's stored game into the cache folder and reads it with the persistence manager,
 * turning each failure into one error that names the module and gives the reason.
 */
#include "modules/CStoredGame.h"

#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "modules/CResFileMgr.h"
#include "platform/runtime/RuntimeError.h"

std::shared_ptr<CGame> CStoredGame::Read(CResFileMgr& moduleFile, const std::string& member,
                                         const std::string& moduleCaption)
{
    const auto refuse = [&](const std::string& reason) {
        return RuntimeError(Errors::StartingGameUnreadable, "CStoredGame.Read", "'" + moduleCaption + "'. " + reason);
    };
    std::string stored;
    try {
        stored = moduleFile.UnpackFile(member);
    } catch (const RuntimeError& error) {
        throw refuse("Its game " + member + " is damaged in the module file: " + error.Description());
    }
    // An empty name is UnpackFile's answer for a member the module file lacks.
    if (stored.empty()) {
        throw refuse("The module file has no game " + member + ".");
    }
    const auto persist = GetApp()->PersistMgr();
    // UnpackFile's name is relative to the cache folder, whose name ends in "/".
    auto game = persist->FileToGame(moduleFile.CacheDir() + stored);
    if (!game) {
        throw refuse("Its game " + member + " cannot be read: " + persist->FailureReason());
    }
    return game;
}
