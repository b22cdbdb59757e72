#pragma once
// The tokens a game record's units may name, in the module's table order, and the rule by
// which a unit finds its token: the stored index when the token there has the stored id,
// else the id anywhere in the table, else "NEINF" for the retired id "CHBBD". The game
// reader, the module reader and the compiler all find tokens by it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CRecordTokens {
public:
    struct Token {
        std::string Id;
        // Whether its units keep their ids in saved games (an arrow's end points do): their
        // records then hold the id.
        bool KeepsUnitIds = false;
    };

    explicit CRecordTokens(std::vector<Token> tokens);

    // The position in the table of the token a unit entry names, or nothing.
    std::optional<std::size_t> Find(std::int16_t index, const std::string& id) const;
    const Token& At(std::size_t position) const { return tokens_[position]; }

private:
    std::vector<Token> tokens_;
    // The first position of each id.
    std::unordered_map<std::string, std::size_t> byId_;
};
