#pragma once
// Whether a game file can be a module's starting game: it is a game file, it names the
// module, and every unit on every map names a token the module has. A game of a built-in
// module (named by its three-letter id) is left to that module. The compiler checks
// the game it packs and a module checks its stored game before New Game closes the current
// one, both in the same words. The record is walked as an open walks it (CGameRecordWalk),
// and counted against the game's own limits, so that no module starts a game that an open
// refuses.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class CRecordTokens;
class CZlib;

class CStartingGameCheck {
public:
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
                                      std::string_view moduleId, const CRecordTokens& tokens, const CZlib& zlib);
};
