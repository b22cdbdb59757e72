/*
 * Indexes the token table by id once, so a unit with a stale stored index is still found by its
 * id.
 */
#include "core/CRecordTokens.h"

CRecordTokens::CRecordTokens(std::vector<Token> tokens) : tokens_(std::move(tokens))
{
    byId_.reserve(tokens_.size());
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        // try_emplace keeps the first position when an id repeats.
        byId_.try_emplace(tokens_[i].Id, i);
    }
}

std::optional<std::size_t> CRecordTokens::Find(std::int16_t index, const std::string& id) const
{
    // Stored indexes are 1-based: index 3, when tokens_[2] carries the id, gives position 2.
    if (index >= 1 && static_cast<std::size_t>(index) <= tokens_.size() &&
        tokens_[static_cast<std::size_t>(index - 1)].Id == id) {
        return static_cast<std::size_t>(index - 1);
    }
    if (const auto found = byId_.find(id); found != byId_.end()) {
        return found->second;
    }
    if (id == "CHBBD") {
        if (const auto found = byId_.find("NEINF"); found != byId_.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}
