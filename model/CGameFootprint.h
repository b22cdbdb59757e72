#pragma once
// What a game read from a game file takes, counted as the file declares it and before it is
// built: its maps in all, and the memory of its groups, maps, units, arrows and texts. A game
// file of a few kilobytes can declare millions of empty maps or units, which zlib packs
// hundreds to one; such a file is refused at the first count that passes a limit, before
// memory is taken for it. A save refuses a game that an open would refuse, so that every
// file the program writes opens again.
#include "platform/runtime/Refusal.h"

#include <cstdint>
#include <string>

class CGameFootprint {
public:
    // The most maps of a game in all: the most one group holds, so that a group of them or
    // as many groups of one map open, switch and save in a fraction of a second.
    static constexpr std::int64_t kMaxMaps = 32767;
    // The most memory a game takes once opened, 128 MiB: with the record it is read from,
    // an open then peaks at at most twice the record and 150 MB more.
    static constexpr std::int64_t kMaxBytes = 128LL << 20;

    // Raised by the counts: the limit passed, as a clause.
    class Refused final : public Refusal {
    public:
        Refused(std::string source, std::string limit);
        const std::string& Limit() const noexcept { return limit_; }

    private:
        std::string limit_;
    };

    // Refusals are reported as raised by the given member ("Class.Member").
    explicit CGameFootprint(std::string source) : source_(std::move(source)) {}

    // Each raises Refused, before the items are made, when they would pass a limit.
    void AddGroups(std::int64_t count);
    void AddMaps(std::int64_t count);
    void AddUnits(std::int64_t count);
    void AddArrows(std::int64_t count);
    // A text kept beside its item, once it is read (it is never longer than 96 KB).
    void AddText(const std::string& text) { AddTexts(TextBytes(text)); }
    // Texts that take that many bytes (TextBytes) beside their items.
    void AddTexts(std::int64_t bytes) { AddBytes(bytes); }
    // The memory a text takes beside its item: a text longer than a string keeps in itself
    // takes a block of its own.
    static std::int64_t TextBytes(const std::string& text);

    std::int64_t Maps() const { return maps_; }
    std::int64_t Bytes() const { return bytes_; }

private:
    void AddBytes(std::int64_t bytes);

    std::string source_;
    std::int64_t maps_ = 0;
    std::int64_t bytes_ = 0;
};
