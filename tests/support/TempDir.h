#pragma once
// A fresh folder below the test process's own temporary folder, removed when it goes.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, with a trailing "/".
    const std::string& Path() const { return path_; }
    // Writes a file below the folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    static std::string ReadFile(const std::string& path);
    // The names in a folder, sorted.
    static std::vector<std::string> Entries(const std::string& folder);
    // The text's bytes, as the file writers take them.
    static std::span<const std::byte> BytesOf(const std::string& text);

private:
    std::string path_;
};
