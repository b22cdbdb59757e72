#include "modules/CStoredGame.h"

#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "modules/CResFileMgr.h"
#include "platform/RuntimeError.h"

std::shared_ptr<CGame> CStoredGame::Read(CResFileMgr& moduleFile, const std::string& member)
{
    std::string stored;
    try {
        stored = moduleFile.UnpackFile(member);
    } catch (const RuntimeError&) {
        return nullptr; // a damaged member is no game
    }
    if (stored.empty()) {
        return nullptr;
    }
    return GetApp()->PersistMgr()->FileToGame(moduleFile.CacheDir() + stored);
}
