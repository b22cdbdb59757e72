#pragma once
// A fresh folder below the test process's own temporary folder, removed when it goes.
#include <string>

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

private:
    std::string path_;
};
