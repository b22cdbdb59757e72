#pragma once
// Whether a game file can be a module's starting game: it is a game file, it names the
// module, and every unit on every map names a token the module has. A game of a built-in
// module (named by its three-letter id) is left to that module. The compiler checks
// the game it packs and a module checks its stored game before New Game closes the current
// one, both in the same words. The whole record is walked as the game reader walks it,
// since a unit's record can only be stepped over once its token is known, and its maps are
// counted against the game's own limits (CGameLimits), so that no module starts a game that
// an open refuses.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CZlib;

class CStartingGameCheck {
public:
    // A token of the module, in table order.
    struct Token {
        std::string Id;
        // Whether its units keep their ids in saved games (an arrow's end points do): their
        // records then hold the id.
        bool KeepsUnitIds = false;
    };
    // Why the game cannot start the module: the reason and the context naming the file.
    struct Fault {
        std::string Reason;
        std::string Context;
        // Both in one line, as the main program gives it.
        std::string Text() const { return Reason + " " + Context; }
    };

    // The member is the file's name in the definition (initial_setup_wbf); the module id is
    // compared without regard to letter case, as a game file's is when it opens.
    static std::optional<Fault> Check(std::span<const std::uint8_t> file, std::string_view member,
                                      std::string_view moduleId, const std::vector<Token>& tokens, const CZlib& zlib);
};
