#pragma once
// A new file in a folder that nothing is left of when the process ends before it is done,
// however it ends: the file has no name while it is written (O_TMPFILE) and gets one only
// when Publish puts it in place. Where the file system cannot make unnamed files, it is a
// "QX" temporary file of mode 0600, which the object removes unless it was published.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

class TempFile {
public:
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // A new empty file in the folder, open for reading and writing, mode 0600; nothing
    // when it cannot be made, with errno telling why.
    static std::unique_ptr<TempFile> Create(const std::string& folder);

    // Appends the bytes whole; false with errno on failure.
    bool Write(std::span<const std::byte> bytes);
    // Waits until the bytes are on the disk.
    bool Flush();
    // Gives the file these permission bits.
    bool SetMode(unsigned mode);
    // A path that opens the file for as long as the object lives and is not published.
    const std::string& Path() const { return path_; }
    // Renames the file to the target, in the same folder, replacing any file of that name in
    // one step, and closes it; an unnamed file is first linked in under a temporary "QX"
    // name, which only a process ended between the link and the rename leaves behind. False
    // with errno on failure, and then nothing of it stays in the folder.
    bool Publish(const std::string& target);

private:
    TempFile(int descriptor, std::string folder, std::string path, bool named);
    // Closes the descriptor once; false with errno when the close reports an error.
    bool Close();

    int descriptor_;
    std::string folder_; // with its trailing "/"
    std::string path_;
    bool named_; // a file of the folder that goes with the object
};
