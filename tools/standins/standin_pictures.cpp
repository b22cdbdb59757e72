// standin_pictures: draws every picture that a module definition names, into the
// definition's folder, so that the build can compile stand-ins for the installed module
// files of the built-in modules.
//   standin_pictures <definition.xml> <map|chess|field>
#include "BoardArtist.h"
#include "StandInDefinition.h"
#include "TokenArtist.h"

#include "platform/runtime/RuntimeError.h"

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

namespace {

// The pieces that go with each board.
std::string PiecesOf(const std::string& board)
{
    return board == "chess" ? "chess" : board == "field" ? "blocks" : "counters";
}

void DrawAll(const std::string& definitionPath, const std::string& board)
{
    const StandInDefinition definition = StandInDefinition::Load(definitionPath);
    const std::filesystem::path folder = std::filesystem::path(definitionPath).parent_path();
    const auto target = [&folder](const std::string& file) { return (folder / file).string(); };
    const TokenArtist tokens(PiecesOf(board), definition.MaskColor);
    // A file named by several tokens is drawn once, for the first.
    std::set<std::string> drawn;
    for (const StandInToken& token : definition.Tokens) {
        const struct {
            const std::string& file;
            int width;
            int height;
        } pictures[] = {{token.PalletImage, definition.PalletWidth, definition.PalletHeight},
                        {token.DragImage, 32, 32},
                        {token.MapImage, definition.UnitWidth, definition.UnitHeight}};
        for (const auto& picture : pictures) {
            if (drawn.insert(picture.file).second) {
                tokens.Draw(token, picture.file, picture.width, picture.height).Save(target(picture.file));
            }
        }
    }
    const BoardArtist boards(board, definition.Title);
    boards.Board().Save(target(definition.BoardImage));
    boards.ModulePicture().Save(target(definition.NewGameImage));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: standin_pictures <definition.xml> <map|chess|field>\n";
        return 2;
    }
    try {
        DrawAll(argv[1], argv[2]);
    } catch (const RuntimeError& error) {
        std::cerr << "standin_pictures: " << error.Description() << "\n";
        return 1;
    }
    return 0;
}
