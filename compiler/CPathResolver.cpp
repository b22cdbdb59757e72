/*
 * Walks a relative path one part at a time from the base folder. At each level it takes the exact
 * entry, else the single entry equal in lower case. Each folder's listing is cached by its path,
 * so later parts and later calls reuse it.
 */
#include "compiler/CPathResolver.h"

#include "platform/text/TextCodec.h"

#include <algorithm>
#include <iterator>

namespace fs = std::filesystem;

CPathResolver::CPathResolver(fs::path folder) : folder_(std::move(folder))
{
}

CPathResolver::Result CPathResolver::Resolve(const fs::path& relative, fs::path& resolved)
{
    fs::path current = folder_;
    for (const fs::path& part : relative) {
        const Listing& listing = ListingOf(current);
        const auto [first, last] = listing.equal_range(TextCodec::Lower(part.string()));
        // The listing answers for an entry of the exact name; the file system for the others
        // ("." among them).
        std::error_code error;
        // symlink_status makes a dangling link still count as existing, so it is taken by its
        // exact name.
        if (std::any_of(first, last, [&part](const auto& entry) { return entry.second == part.native(); }) ||
            fs::exists(fs::symlink_status(current / part, error))) {
            current /= part;
            continue;
        }
        if (first == last) {
            return Result::Missing;
        }
        if (std::next(first) != last) {
            return Result::Ambiguous;
        }
        // Takes the on-disk spelling, e.g. "Pics" for a written "pics", so the next level lists
        // the real folder.
        current /= first->second;
    }
    resolved = current;
    return Result::Found;
}

const CPathResolver::Listing& CPathResolver::ListingOf(const fs::path& folder)
{
    // Lists a folder only on its first request; a folder that failed to list stays cached as
    // empty.
    const auto [known, added] = listings_.try_emplace(folder.native());
    if (added) {
        // A folder that cannot be listed has nothing that matches.
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            known->second.emplace(TextCodec::Lower(name), name);
        }
    }
    return known->second;
}
