#pragma once
// A claim file: the names of the files that one running process owns in a folder, kept in
// a file that the process holds locked for as long as it runs. The lock goes with the
// process, however it ends, so another process can tell a living owner from a dead one
// even when the process id has been reused.
#include <memory>
#include <string>
#include <vector>

class ClaimFile {
public:
    // What another process finds in a claim file.
    struct Contents {
        bool Held = false;              // its process still runs
        std::vector<std::string> Names; // the names it lists, one a line
    };

    ~ClaimFile();
    ClaimFile(const ClaimFile&) = delete;
    ClaimFile& operator=(const ClaimFile&) = delete;

    // Creates the claim file at the path, locked before it appears under that name, so that
    // nobody ever finds it unheld while its process runs; nothing when it cannot be made.
    static std::unique_ptr<ClaimFile> Create(const std::string& path);
    // Reads a claim file and whether its process still holds it; a missing or unreadable
    // file is unheld and lists nothing.
    static Contents Read(const std::string& path);

    const std::string& Path() const { return path_; }
    // Adds a name (without a line break) at the end; false when it could not be written.
    bool Add(const std::string& name);
    // Removes the file while still holding it, so that nobody finds it unheld; the hold
    // goes with the object.
    void Remove();

private:
    ClaimFile(std::string path, int descriptor);

    std::string path_;
    int descriptor_;
};
