/*
 * Builds and shows the warning about maps whose pieces and arrows the open game lost. TellUntold
 * takes the losses the game has not told yet and shows nothing when there are none. Text builds
 * one message from them: a line per map, the cleared history, what the game's file still holds,
 * and a closing hint chosen by whether a save met the loss or no file holds the game.
 */
#include "ui/CMapLossNotice.h"

#include "core/MMain.h"
#include "model/CGame.h"
#include "platform/text/PathInMessage.h"
#include "ui/ProgramMessage.h"

#include <algorithm>

namespace {

std::string LossLine(const CMapLoss& loss)
{
    const char* what = loss.cause == CMapLoss::Cause::Removed ? "removed" : "changed";
    return "The map '" + loss.mapName + "' lost its pieces and arrows: the program's working copy of it was " + what +
           " outside the program.\n";
}

// "the map 'A'", "the maps 'A' and 'B'", "the maps 'A', 'B' and 'C'".
std::string MapNames(const std::vector<const CMapLoss*>& losses)
{
    std::string names = losses.size() == 1 ? "the map " : "the maps ";
    for (std::size_t i = 0; i < losses.size(); ++i) {
        if (i > 0) {
            names += i + 1 == losses.size() ? " and " : ", ";
        }
        names += "'" + losses[i]->mapName + "'";
    }
    return names;
}

// What the game's file holds of the lost maps: while it holds the game as the program last
// read or wrote it, for each map whether it is in it; once it has changed, only that.
std::string FileWords(const std::vector<CMapLoss>& losses, const std::string& file, const std::string& lastFile)
{
    // With no file holding the game but a last file known, only the change is told, because which
    // lost maps that file holds is no longer known.
    if (file.empty() && !lastFile.empty()) {
        return "The file '" + lastFile +
               "' has changed since the game was last opened or saved, so it may no longer hold the lost pieces and "
               "arrows.";
    }
    if (file.empty()) {
        return "No saved file holds the lost pieces and arrows.";
    }
    // Gathers the maps the file does not hold. Example: A in the file and B not give "...still
    // holds the game as last saved... It does not hold the map 'B', which was added since."
    std::vector<const CMapLoss*> added;
    for (const auto& loss : losses) {
        if (!loss.inGameFile) {
            added.push_back(&loss);
        }
    }
    const bool one = added.size() == 1;
    if (added.size() == losses.size()) {
        return "The file '" + file + "' does not hold " + (one ? "this map: it was" : "these maps: they were") +
               " added after the game was last saved.";
    }
    std::string words =
        "The file '" + file + "' still holds the game as last saved: open it again without saving to go back to it.";
    if (!added.empty()) {
        words += " It does not hold " + MapNames(added) + (one ? ", which was" : ", which were") + " added since.";
    }
    return words;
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
    ShowProgramMessage(Text(losses, *game), MessageBoxIcon::Exclamation);
}

std::string CMapLossNotice::Text(const std::vector<CMapLoss>& losses, const CGame& game)
{
    // One loss found by a save is enough to say the save stopped; the hint then asks to save
    // again, and otherwise, when no file holds the game, asks to place them again.
    const bool saveStopped =
        std::any_of(losses.begin(), losses.end(), [](const CMapLoss& loss) { return loss.foundBySave; });
    std::string text = saveStopped ? "The game was not saved.\n" : "";
    for (const auto& loss : losses) {
        text += LossLine(loss);
    }
    text += "Undo and Redo were cleared.\n\n";
    const std::string file = game.FileHoldingGame();
    text += FileWords(losses, PathInMessage(file), PathInMessage(game.LastGameFile()));
    if (saveStopped) {
        text += " Save again to keep the game as it is now.";
    } else if (file.empty()) {
        text += " Place them again to go on.";
    }
    return text;
}
