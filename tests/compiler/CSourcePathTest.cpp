// The checks of a file name written in a module definition, made again and again on one
// checker as a module names its pictures: a name or a file checked before gives the same
// verdict, real path and length as the first time, whatever else was checked in between.
#include "compiler/CSourcePath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Expected {
    std::string written;
    CSourcePath::Verdict verdict;
    // Below the definition's folder, for a packable file.
    std::string real;
    // The length of the file that a packable name leads to.
    std::int64_t length = 0;
    // What a name that leads to no regular file found.
    std::string kind = "";
};

const std::vector<Expected>& Names()
{
    using Verdict = CSourcePath::Verdict;
    static const std::vector<Expected> names = {
        {"pics\\a.bmp", Verdict::Packable, "pics/a.bmp", 9},
        {"PICS/A.BMP", Verdict::Packable, "pics/a.bmp", 9},
        {"pics/./a.bmp", Verdict::Packable, "pics/a.bmp", 9},
        {"inside.bmp", Verdict::Packable, "pics/a.bmp", 9},
        {"escape.bmp", Verdict::Outside, ""},
        {"linked\\a.bmp", Verdict::Outside, ""},
        {"Linked/A.bmp", Verdict::Outside, ""},
        {"..\\outside\\a.bmp", Verdict::Outside, ""},
        {"empty.bmp", Verdict::Missing, ""},
        {"pics", Verdict::NotRegular, "pics", 0, "a folder"},
        {"Pipe.bmp", Verdict::NotRegular, "pipe.bmp", 0, "a named pipe"},
        {"gone.bmp", Verdict::Missing, ""},
    };
    return names;
}

// The definition's folder "mod" with a picture, links to it and out of the folder, a pipe,
// and a picture outside of the same name.
class CSourcePathTest : public testing::Test {
protected:
    CSourcePathTest()
    {
        root_.WriteFile("mod/pics/a.bmp", "BM inside");
        root_.WriteFile("mod/empty.bmp", "");
        const std::string outside = root_.WriteFile("outside/a.bmp", "BM outside");
        fs::create_symlink(Folder() + "pics/a.bmp", Folder() + "inside.bmp");
        fs::create_symlink(outside, Folder() + "escape.bmp");
        fs::create_directory_symlink(root_.Path() + "outside", Folder() + "linked");
        EXPECT_EQ(::mkfifo((Folder() + "pipe.bmp").c_str(), 0600), 0);
    }

    std::string Folder() const { return root_.Path() + "mod/"; }

    // Checks each name as the row expects.
    static void ExpectVerdicts(CSourcePath& checker, const std::vector<Expected>& names, const fs::path& realFolder)
    {
        for (const Expected& name : names) {
            CSourcePath::SourceFile found;
            EXPECT_EQ(checker.Check(name.written, found), name.verdict) << name.written;
            EXPECT_EQ(found.real, name.real.empty() ? std::string() : (realFolder / name.real).string())
                << name.written;
            EXPECT_EQ(found.length, name.length) << name.written;
            EXPECT_EQ(found.kind, name.kind) << name.written;
        }
    }

private:
    TempDir root_;
};

TEST_F(CSourcePathTest, NameOrFileCheckedBeforeGivesTheSameVerdictInAnyOrder)
{
    const fs::path realFolder = fs::canonical(Folder());
    std::vector<Expected> names = Names();
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order == 0 ? "in order" : "in reverse order");
        CSourcePath checker(Folder());
        ExpectVerdicts(checker, names, realFolder);
        ExpectVerdicts(checker, names, realFolder);
        std::reverse(names.begin(), names.end());
    }
}

} // namespace
