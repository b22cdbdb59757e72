#pragma once
// Module definition texts for the compiler and XML tests, written out from a few settings
// so that each case states only what it changes.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct TokenFixture {
    std::string id;
    std::string pallet;
    std::string drag;
    std::string map;
    std::string type = "Image";
};

struct DefinitionFixture {
    std::optional<std::string> newGameImage; // the module has game_info_ex when set
    std::string boardImage = "board.bmp";
    std::vector<TokenFixture> tokens = {{"T1", "unit.gif", "unit.gif", "unit.gif"}};
    std::string initialSetup;
    std::string title = "Test";

    // The definition as an author writes it: root element first, lines ending in "\n".
    std::string Text() const;
};

// The definition text with its copyright grown so that its header ends, with the ">" of
// </game_id>, at that byte of the text (counted from 1), no earlier than it ends now.
std::string WithHeaderEndingAt(std::string text, std::size_t byte);
