/*
 * Creates a unique folder under TMPDIR, or /tmp when TMPDIR is unset, keeps its path with a
 * trailing "/", and removes it with all its contents on destruction. The helpers write files below
 * it, read files, list folders and view text as bytes.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/case-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = std::string(name.data()) + "/";
}

TempDir::~TempDir()
{
    std::error_code error;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, error);
}

std::string TempDir::WriteFile(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = path_ + name;
    // A name may contain subfolders, and these are created first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string TempDir::ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> TempDir::Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted because directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

std::span<const std::byte> TempDir::BytesOf(const std::string& text)
{
    // The view points into the string, so it is valid only while that string lives unchanged.
    return std::as_bytes(std::span(text.data(), text.size()));
}
