#include "ui/CMapLossNotice.h"

#include "actions/CActionMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "platform/FileSystem.h"
#include "ui/ProgramMessage.h"

#include <algorithm>

namespace {

std::string LossLine(const CMapLoss& loss)
{
    const char* what = loss.cause == CMapLoss::Cause::Removed ? "removed" : "changed";
    return "The map '" + loss.mapName + "' is empty now: the program's working copy of it was " + what +
           " outside the program.";
}

// The file the game was opened from or last saved to, when it is there.
std::string GameFile(const CGame& game)
{
    if (game.File().empty()) {
        return "";
    }
    const std::string path = game.FilePath();
    return FileSystem::FileExists(path) ? path : "";
}

} // namespace

void CMapLossNotice::TellUntold()
{
    const auto app = GetApp();
    const auto game = app ? app->Game() : nullptr;
    if (!game) {
        return;
    }
    const std::vector<CMapLoss> losses = game->TakeUntoldMapLosses();
    if (losses.empty()) {
        return;
    }
    if (const auto actions = app->ActionMgr()) {
        actions->Clear();
    }
    ShowProgramMessage(Text(losses, *game), MessageBoxIcon::Exclamation);
}

std::string CMapLossNotice::Text(const std::vector<CMapLoss>& losses, const CGame& game)
{
    const bool one = losses.size() == 1;
    const bool saveStopped =
        std::any_of(losses.begin(), losses.end(), [](const CMapLoss& loss) { return loss.foundBySave; });
    std::string text = saveStopped ? "The game was not saved.\n\n" : "";
    for (const auto& loss : losses) {
        text += LossLine(loss) + "\n";
    }
    // The file holds the game as last saved, which need not hold a map added since.
    if (saveStopped) {
        // A save may have been on its way to another file than the one the game came from.
        text += "\nIf the game was saved before, its file still holds the game as last saved: open that file again "
                "without saving to go back to it. Save again to keep the game with " +
                std::string(one ? "the map" : "the maps") + " empty.";
    } else if (const std::string file = GameFile(game); !file.empty()) {
        text += "\nThe game file '" + file + "' still holds the game as last saved: open it again without saving " +
                "to go back to it.";
    }
    if (text.back() == '\n') {
        text.pop_back();
    }
    return text;
}
