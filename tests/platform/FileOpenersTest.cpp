// The two ways a regular file is opened for reading, mapped for its bytes or held open for
// reads at offsets, refuse what is there alike: a missing file as missing, anything but a
// regular file by what it is, never waiting on a pipe, in the name of the member that asked.
#include "platform/files/MappedFile.h"
#include "platform/files/ReadOnlyFile.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct Refusal {
    int number = 0;
    std::string source;
    std::string description;
    std::vector<std::string> paths;
    bool operator==(const Refusal&) const = default;
};

Refusal RefusalOf(const std::function<void()>& open)
{
    try {
        open();
    } catch (const RuntimeError& error) {
        return {error.Number(), error.Source(), error.Description(), error.Paths()};
    }
    return {};
}

} // namespace

TEST(FileOpenersTest, MappedAndHeldOpenFilesRefuseWhatIsNoRegularFileAlike)
{
    const TempDir folder;
    const std::string pipe = folder.Path() + "pipe.bmp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path() + "folder.bmp");
    const struct {
        const char* name;
        std::string path;
        Refusal expected;
    } rows[] = {
        {"missing",
         folder.Path() + "missing.bmp",
         {53,
          "CCompiler.BuildFileList",
          "File not found: " + folder.Path() + "missing.bmp",
          {folder.Path() + "missing.bmp"}}},
        {"a folder",
         folder.Path() + "folder.bmp",
         {75,
          "CCompiler.BuildFileList",
          "Path/File access error: " + folder.Path() + "folder.bmp: a folder",
          {folder.Path() + "folder.bmp"}}},
        {"a named pipe",
         pipe,
         {75, "CCompiler.BuildFileList", "Path/File access error: " + pipe + ": a named pipe", {pipe}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RefusalOf([&] { MappedFile(row.path, "CCompiler.BuildFileList"); }), row.expected);
        EXPECT_EQ(RefusalOf([&] { ReadOnlyFile::Open(row.path, "CCompiler.BuildFileList"); }), row.expected);
    }
}

TEST(FileOpenersTest, AMappedFileGivesItsBytesAndAnEmptyOneNone)
{
    const TempDir folder;
    const MappedFile file(folder.WriteFile("a.bin", "bytes"), "Picture.Load");
    ASSERT_EQ(file.Bytes().size(), 5u);
    EXPECT_EQ(static_cast<char>(file.Bytes()[0]), 'b');
    EXPECT_TRUE(MappedFile(folder.WriteFile("empty.bin", ""), "Picture.Load").Bytes().empty());
}
