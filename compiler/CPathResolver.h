#pragma once
// Finds the file that a relative path written on Windows names: at every folder level the
// entry of that exact name, else the one entry whose name matches it without regard to
// case (the letters of Windows-1252). Each folder is listed once and kept, so that many
// names in one folder cost one listing and no look-up of their own on disk.
#include <filesystem>
#include <string>
#include <unordered_map>

class CPathResolver {
public:
    enum class Result { Found, Missing, Ambiguous };

    // The folder that paths are taken relative to.
    explicit CPathResolver(std::filesystem::path folder);

    // The path's folders and file name as they are on disk. Missing when a level has no
    // match, Ambiguous when a level has no exact match and two or more without case.
    Result Resolve(const std::filesystem::path& relative, std::filesystem::path& resolved);

private:
    // The entries of a folder by their names in lower case.
    using Listing = std::unordered_multimap<std::string, std::string>;

    const Listing& ListingOf(const std::filesystem::path& folder);

    std::filesystem::path folder_;
    std::unordered_map<std::string, Listing> listings_; // by the folder's path
};
