#pragma once
// What may become of the path of a file that a program holds open: another file moved over
// it, the file removed, or a named pipe put in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

struct PathChange {
    const char* name;
    std::function<void(const std::string& path)> change;
};

// The changes; writeOther writes the other file beside the path and returns where it lies.
inline std::vector<PathChange> PathChanges(const std::function<std::string()>& writeOther)
{
    return {
        {"replaced by another module file",
         [writeOther](const std::string& path) { std::filesystem::rename(writeOther(), path); }},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
        {"replaced by a named pipe",
         [](const std::string& path) {
             std::filesystem::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
    };
}
