#include "compiler/CPathResolver.h"

#include "platform/TextCodec.h"

#include <iterator>

namespace fs = std::filesystem;

CPathResolver::CPathResolver(fs::path folder) : folder_(std::move(folder))
{
}

CPathResolver::Result CPathResolver::Resolve(const fs::path& relative, fs::path& resolved)
{
    fs::path current = folder_;
    for (const fs::path& part : relative) {
        std::error_code error;
        if (fs::exists(fs::symlink_status(current / part, error))) {
            current /= part;
            continue;
        }
        const Listing& listing = ListingOf(current);
        const auto [first, last] = listing.equal_range(TextCodec::Lower(part.string()));
        if (first == last) {
            return Result::Missing;
        }
        if (std::next(first) != last) {
            return Result::Ambiguous;
        }
        current /= first->second;
    }
    resolved = current;
    return Result::Found;
}

const CPathResolver::Listing& CPathResolver::ListingOf(const fs::path& folder)
{
    const auto [known, added] = listings_.try_emplace(folder);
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
