/*
 * Exercises the FileSystem helpers against real files in a TempDir: replacing a file whole through
 * a temporary and a rename, preparing a private folder, reading whole or exact-length files,
 * listing and sorting names with case folded, and splitting or testing paths. Each test makes its
 * own folder, so the tests share no state. Results come back as bools, enums or optionals with an
 * optional system error, and the tests check each kind of refusal by value. The pipe test reads on
 * another thread so a read that hangs shows up as a failure and not as a stuck run.
 */
#include "platform/files/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

TEST(FileSystemTest, ReplaceFileSwapsInTheWholeNewContentKeepingPermissions)
{
    const TempDir folder;
    const std::string target = folder.WriteFile("game.qxf", "old contents");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(FileSystem::ReplaceFile(target, TempDir::BytesOf("new")));
    EXPECT_EQ(TempDir::ReadFile(target), "new");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Only the target is listed: the temporary the content was written to was renamed over it.
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"game.qxf"});

    const std::string fresh = folder.Path() + "fresh.qxf";
    // A target that does not exist yet is simply made, with no old file to take a mode from.
    ASSERT_TRUE(FileSystem::ReplaceFile(fresh, TempDir::BytesOf("first")));
    EXPECT_EQ(TempDir::ReadFile(fresh), "first");
}

TEST(FileSystemTest, AFailedReplaceLeavesTheOldFileAndNoTemporaryFile)
{
    const TempDir folder;
    // A folder cannot be replaced by a file: the rename fails after the data was written.
    std::filesystem::create_directory(folder.Path() + "taken");
    folder.WriteFile("taken/inside", "keep");
    std::error_code error;
    // The empty braces take the default options; the last argument receives the system error.
    EXPECT_FALSE(FileSystem::ReplaceFile(folder.Path() + "taken", TempDir::BytesOf("new"), {}, &error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_EQ(TempDir::ReadFile(folder.Path() + "taken/inside"), "keep");
    // The temporary written before the rename failed is gone, so only the folder is left.
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"taken"});

    // A missing parent folder fails too, with a different system error.
    EXPECT_FALSE(FileSystem::ReplaceFile(folder.Path() + "absent/game.qxf", TempDir::BytesOf("new"), {}, &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(FileSystemTest, APrivateFolderIsMadeOrGivenItsModeAndAnythingElseIsLeftAlone)
{
    const TempDir folder;
    const auto modeOf = [](const std::string& path) {
        struct stat info {};
        // lstat, so a link gives its own mode and not its target's; zero stands for no entry at
        // all.
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    // Missing, two levels deep: made.
    const std::string cache = folder.Path() + "app/cache";
    // The trailing slash is accepted and both missing levels are made with the given mode.
    EXPECT_EQ(FileSystem::PreparePrivateFolder(cache + "/", 0700), PrivateFolder::Ready);
    EXPECT_EQ(modeOf(cache), 0700u);
    // An own folder open to all: made private.
    ::chmod(cache.c_str(), 0777);
    EXPECT_EQ(FileSystem::PreparePrivateFolder(cache, 0700), PrivateFolder::Ready);
    EXPECT_EQ(modeOf(cache), 0700u);
    // A link, with or without the trailing "/", and a file: refused and left as they are.
    const std::string target = folder.Path() + "target";
    std::filesystem::create_directory(target);
    ::chmod(target.c_str(), 0777);
    std::filesystem::create_directory_symlink(target, folder.Path() + "link");
    // A trailing slash makes the system follow a link, so the link has to be caught with or
    // without it.
    EXPECT_EQ(FileSystem::PreparePrivateFolder(folder.Path() + "link/", 0700), PrivateFolder::Link);
    EXPECT_EQ(FileSystem::PreparePrivateFolder(folder.Path() + "link", 0700), PrivateFolder::Link);
    // The target is still open to all, so nothing was changed through the link.
    EXPECT_EQ(modeOf(target), 0777u);
    const std::string file = folder.WriteFile("file", "x");
    EXPECT_EQ(FileSystem::PreparePrivateFolder(file, 0700), PrivateFolder::NotAFolder);
    // Below a file nothing can be made; the system says why.
    std::error_code error;
    // Failed is the outcome that carries a system error here: ENOTDIR, because a part of the path
    // is a file.
    EXPECT_EQ(FileSystem::PreparePrivateFolder(file + "/cache", 0700, &error), PrivateFolder::Failed);
    EXPECT_EQ(error, std::errc::not_a_directory);
    // Another user's folder (only root can make one): refused, its mode kept.
    if (::geteuid() == 0) {
        const std::string theirs = folder.Path() + "theirs";
        std::filesystem::create_directory(theirs);
        ::chmod(theirs.c_str(), 0777);
        ASSERT_EQ(::chown(theirs.c_str(), 4242, 4242), 0);
        EXPECT_EQ(FileSystem::PreparePrivateFolder(theirs, 0700), PrivateFolder::OtherOwner);
        EXPECT_EQ(modeOf(theirs), 0777u);
    }
}

TEST(FileSystemTest, ReplaceFileCanGiveTheNewFileItsOwnMode)
{
    const TempDir folder;
    const std::string target = folder.WriteFile("map.tmp", "old");
    ::chmod(target.c_str(), 0644);
    // With Mode set, the old file's 0644 is not carried over and the new file gets 0600.
    ASSERT_TRUE(FileSystem::ReplaceFile(target, TempDir::BytesOf("new"), {.Durable = false, .Mode = 0600}));
    EXPECT_EQ(TempDir::ReadFile(target), "new");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"map.tmp"});
}

TEST(FileSystemTest, ReadFileGivesTheWholeContentOfAPlainFileOnly)
{
    const TempDir folder;
    // The length is given so the embedded zero byte is kept; the nine-byte round trip shows the
    // read is binary and not cut at a zero.
    const std::string bytes("QX\0\x01\xff end", 9);
    const auto read = FileSystem::ReadFile(folder.WriteFile("module.qxm", bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->data()), read->size()), bytes);
    // An empty file gives an empty vector, not nullopt; a missing path and a folder both give
    // nullopt.
    EXPECT_EQ(FileSystem::ReadFile(folder.WriteFile("empty.qxm", "")), std::vector<std::byte>{});
    EXPECT_EQ(FileSystem::ReadFile(folder.Path() + "absent.qxm"), std::nullopt);
    EXPECT_EQ(FileSystem::ReadFile(folder.Path()), std::nullopt);
}

TEST(FileSystemTest, ReadExactlyFillsTheBufferOnlyFromAFileOfThatLength)
{
    const TempDir folder;
    folder.WriteFile("five.bmp", "BM123");
    folder.WriteFile("empty.bmp", "");
    std::filesystem::create_directory(folder.Path() + "folder.bmp");
    std::filesystem::create_symlink(folder.Path() + "five.bmp", folder.Path() + "link.bmp");
    struct Row {
        std::string name;
        std::size_t length;
        ExactRead read;
    };
    // Longer and Shorter say how the file compares with the buffer: five bytes into four is
    // Longer, into six is Shorter. An empty name is the folder itself, hence NotAFile, and a link
    // is followed.
    const Row rows[] = {
        {"five.bmp", 5, ExactRead::Done},     {"five.bmp", 4, ExactRead::Longer},
        {"five.bmp", 6, ExactRead::Shorter},  {"empty.bmp", 0, ExactRead::Done},
        {"empty.bmp", 1, ExactRead::Shorter}, {"absent.bmp", 0, ExactRead::Missing},
        {"", 0, ExactRead::NotAFile},         {"folder.bmp", 0, ExactRead::NotAFile},
        {"link.bmp", 5, ExactRead::Done},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + " " + std::to_string(row.length));
        // Filled with 0xEE so any byte the read left unset would show in the comparison.
        std::vector<std::uint8_t> buffer(row.length, 0xEE);
        EXPECT_EQ(FileSystem::ReadExactly(folder.Path() + row.name, buffer), row.read);
        // Only a Done read says anything about the buffer's contents.
        if (row.read == ExactRead::Done) {
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string("BM123").substr(0, row.length));
        }
    }
}

// A pipe put where a file was expected is refused at once, with no writer ever coming; a
// read that waited on it would hang the caller for good (the watchdog writes to it then).
TEST(FileSystemTest, ReadExactlyRefusesAPipeWithoutWaitingForAWriter)
{
    const TempDir folder;
    const std::string pipe = folder.Path() + "picture.gif";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The plain read and the own-file read are both put through the same pipe.
    for (const bool ownFile : {false, true}) {
        SCOPED_TRACE(ownFile ? "ReadOwnFileExactly" : "ReadExactly");
        // launch::async runs the read on its own thread, so a read that blocks on the pipe only
        // makes the wait below time out.
        auto read = std::async(std::launch::async, [&pipe, ownFile] {
            std::vector<std::uint8_t> buffer(3);
            return ownFile ? FileSystem::ReadOwnFileExactly(pipe, buffer) : FileSystem::ReadExactly(pipe, buffer);
        });
        // A refusal needs no waiting at all, so a minute is only a limit to catch a read that
        // hangs.
        if (read.wait_for(std::chrono::minutes(1)) == std::future_status::timeout) {
            ADD_FAILURE() << "the read waits on the pipe";
            // A writer that comes and goes lets the read end.
            const int writer = ::open(pipe.c_str(), O_WRONLY);
            ::close(writer);
        }
        // get waits for the thread, which ends either at once or after the writer above came and
        // went.
        EXPECT_EQ(read.get(), ExactRead::NotAFile);
    }
}

TEST(FileSystemTest, WithSlashEndsAFolderButLeavesTheCurrentOneEmpty)
{
    // A slash is added only when missing, and an empty path stays empty and does not become the
    // root.
    EXPECT_EQ(FileSystem::WithSlash("/tmp"), "/tmp/");
    EXPECT_EQ(FileSystem::WithSlash("/tmp/"), "/tmp/");
    EXPECT_EQ(FileSystem::WithSlash("/"), "/");
    EXPECT_EQ(FileSystem::WithSlash(""), "");
}

TEST(FileSystemTest, ListFilesMatchesWildcardsIgnoringCase)
{
    const TempDir folder;
    // The names cover case, a longer extension, brackets, a dot file and non-ASCII letters.
    for (const char* name :
         {"a.qxm", "B.QXM", "ab.qxm", "a.qxm.bak", "x[1].qxm", ".hidden.qxm", "\xC3\x89T\xC3\x89.qxm"}) {
        folder.WriteFile(name, "x");
    }
    // A folder whose name matches is never listed: only plain files are.
    std::filesystem::create_directory(folder.Path() + "folder.qxm");
    struct Case {
        const char* pattern;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"*.qxm", {"B.QXM", "a.qxm", "ab.qxm", "x[1].qxm", "\xC3\x89T\xC3\x89.qxm"}},
        {"?.QXM", {"B.QXM", "a.qxm"}},
        {"\xC3\xA9t\xC3\xA9.*", {"\xC3\x89T\xC3\x89.qxm"}}, // é matches É
        {"?t?.qxm", {"\xC3\x89T\xC3\x89.qxm"}},             // "?" is one character, not one byte
        {"x[1].qxm", {"x[1].qxm"}},                         // brackets are plain characters
        {"a*", {"a.qxm", "a.qxm.bak", "ab.qxm"}},
        {"*b*", {"B.QXM", "a.qxm.bak", "ab.qxm"}},
        {"*", {"B.QXM", "a.qxm", "a.qxm.bak", "ab.qxm", "x[1].qxm", "\xC3\x89T\xC3\x89.qxm"}},
        {"c*", {}},
    };
    for (const auto& c : cases) {
        auto names = FileSystem::ListFiles(folder.Path(), c.pattern);
        // Sorted here because this test checks matching alone; the order ListFiles gives is
        // checked in the tests below.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected) << c.pattern;
    }
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(FileSystem::ListFiles(folder.Path() + "absent", "*").empty());
}

TEST(FileSystemTest, ListFilesSortsMatchingPlainFilesIgnoringCase)
{
    const TempDir folder;
    for (const char* name : {"beta.qxm", "Alpha.QXM", "alpha2.qxm", "gamma.txt", ".hidden.qxm"}) {
        folder.WriteFile(name, "x");
    }
    std::filesystem::create_directory(folder.Path() + "folder.qxm");
    // Order folds case, so "Alpha.QXM" comes before "alpha2.qxm"; "gamma.txt", the dot file and
    // the folder are left out.
    EXPECT_EQ(FileSystem::ListFiles(folder.Path(), "*.qxm"),
              (std::vector<std::string>{"Alpha.QXM", "alpha2.qxm", "beta.qxm"}));
}

// Letter case is folded for the letters of Windows-1252 whatever the locale: "É" and "é"
// are one letter, and both sort after every ASCII letter.
TEST(FileSystemTest, ListFilesFoldsTheCodePagesLettersInMatchAndOrder)
{
    const TempDir folder;
    // clang-format off
    for (const char* name : {"\xC3\xA9t\xC3\xA9.QXM", "Zulu.qxm", "\xC3\x89" "COLE.qxm", "\xC3\xA9t\xC3\xA9.txt"}) {
        folder.WriteFile(name, "x");
    }
    EXPECT_EQ(FileSystem::ListFiles(folder.Path(), "*.qxm"),
              (std::vector<std::string>{"Zulu.qxm", "\xC3\x89" "COLE.qxm", "\xC3\xA9t\xC3\xA9.QXM"}));
    // clang-format on
    EXPECT_EQ(FileSystem::ListFiles(folder.Path(), "\xC3\x89T\xC3\x89.*"),
              (std::vector<std::string>{"\xC3\xA9t\xC3\xA9.QXM", "\xC3\xA9t\xC3\xA9.txt"}));
}

TEST(FileSystemTest, ListFilesOrdersNamesEqualButForCaseByTheirBytes)
{
    const TempDir folder;
    for (const char* name : {"game.qxm", "GAME.qxm", "Game.QXM", "gAme.qxm", "b.qxm"}) {
        folder.WriteFile(name, "x");
    }
    // Names that tie once case is folded keep byte order: "G" is below "g" and "A" below "a", so
    // GAME, Game, gAme, game.
    EXPECT_EQ(FileSystem::ListFiles(folder.Path(), "*.qxm"),
              (std::vector<std::string>{"b.qxm", "GAME.qxm", "Game.QXM", "gAme.qxm", "game.qxm"}));
}

TEST(FileSystemTest, FileAndFolderTests)
{
    const TempDir folder;
    const std::string file = folder.WriteFile(".hidden", "x");
    // FileExists is true for a plain file only, dot files included, and false for a folder or an
    // empty path.
    EXPECT_TRUE(FileSystem::FileExists(file));
    EXPECT_FALSE(FileSystem::FileExists(folder.Path()));
    EXPECT_FALSE(FileSystem::FileExists(""));
    EXPECT_FALSE(FileSystem::FileExists(folder.Path() + "absent"));
    EXPECT_TRUE(FileSystem::DirExists(folder.Path()));
    // DirExists accepts the folder with or without its trailing slash.
    EXPECT_TRUE(FileSystem::DirExists(folder.Path().substr(0, folder.Path().size() - 1)));
    EXPECT_FALSE(FileSystem::DirExists(file));
    EXPECT_FALSE(FileSystem::DirExists(""));
}

TEST(FileSystemTest, StatusTellsKindAndLengthOfThePathOrOfWhatALinkLeadsTo)
{
    const TempDir folder;
    const std::string target = folder.WriteFile("five.bmp", "BM123");
    std::filesystem::create_symlink(target, folder.Path() + "link.bmp");
    const auto linkLength = static_cast<std::int64_t>(target.size()); // a link's length is its text's
    constexpr std::int64_t kAnyLength = -1;
    struct Row {
        std::string name;
        bool followLink;
        std::optional<PathStatus> expected;
    };
    const Row rows[] = {
        {"five.bmp", false, PathStatus{false, true, 5}},          {"five.bmp", true, PathStatus{false, true, 5}},
        {"link.bmp", false, PathStatus{true, false, linkLength}}, {"link.bmp", true, PathStatus{false, true, 5}},
        {"", false, PathStatus{false, false, kAnyLength}},        {"absent.bmp", true, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + (row.followLink ? " followed" : ""));
        const auto status = FileSystem::Status(folder.Path() + row.name, row.followLink);
        // nullopt only for a path that does not exist.
        ASSERT_EQ(status.has_value(), row.expected.has_value());
        if (status) {
            EXPECT_EQ(status->Link, row.expected->Link);
            EXPECT_EQ(status->Regular, row.expected->Regular);
            // The empty name is the folder itself, whose length depends on the file system, so it
            // goes unchecked.
            if (row.expected->Length != kAnyLength) {
                EXPECT_EQ(status->Length, row.expected->Length);
            }
        }
    }
}

TEST(FileSystemTest, ParsePathSplitsFolderNameAndExtension)
{
    struct Case {
        std::string path, folder, name, extension;
    };
    // The name keeps every dot but the last, the extension is what follows the last dot, ".qxf"
    // has an empty name, and a trailing dot gives an empty extension.
    const std::vector<Case> cases = {
        {"/games/west/turn.one.qxf", "/games/west/", "turn.one", "qxf"},
        {"/games/west/", "/games/west/", "", ""},
        {"board", "", "board", ""},
        {".qxf", "", "", "qxf"},
        {"", "", "", ""},
        {"dir/name.", "dir/", "name", ""},
    };
    for (const auto& c : cases) {
        // Outputs start as "x" so the cases that expect them empty show they are cleared, not left
        // alone.
        std::string folder = "x", name = "x", extension = "x";
        FileSystem::ParsePath(c.path, folder, name, extension);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
}

TEST(FileSystemTest, TempFilesAreNewPrivateFiles)
{
    const TempDir folder;
    // The prefix starts the file name; the file is new, empty and made with mode 0600.
    const std::string inFolder = FileSystem::CreateTempFile(folder.Path(), "QX");
    const std::string inTemp = FileSystem::CreateTempFile(FileSystem::TempDir(), "QX");
    for (const std::string& path : {inFolder, inTemp}) {
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 2), "QX");
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);
    }
    EXPECT_EQ(std::filesystem::path(inFolder).parent_path().string() + "/", folder.Path());
    // A folder that does not exist gives an empty string rather than a path.
    EXPECT_EQ(FileSystem::CreateTempFile(folder.Path() + "absent", "QX"), "");
    // The file in the system temp folder lies outside the TempDir, so it is removed by hand.
    std::filesystem::remove(inTemp);
}

TEST(FileSystemTest, ReplacingALinkReplacesTheFileItLeadsToAndKeepsTheLink)
{
    const TempDir folder;
    std::filesystem::create_directory(folder.Path() + "saves");
    const std::string real = folder.WriteFile("saves/game.qxf", "old game");
    ::chmod(real.c_str(), 0640);
    struct Case {
        const char* link;
        std::string leadsTo;
    };
    // Absolute, relative to the link's folder, and a link to a link.
    const Case cases[] = {{"absolute.qxf", real}, {"relative.qxf", "saves/game.qxf"}, {"chained.qxf", "absolute.qxf"}};
    for (const Case& c : cases) {
        std::filesystem::create_symlink(c.leadsTo, folder.Path() + c.link);
    }
    for (const Case& c : cases) {
        const std::string contents = std::string("new game through ") + c.link;
        // The write goes through the link path and lands in saves/game.qxf whatever kind of link
        // it is.
        ASSERT_TRUE(FileSystem::ReplaceFile(folder.Path() + c.link, TempDir::BytesOf(contents))) << c.link;
        EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() + c.link)) << c.link;
        // The link's own text is unchanged, relative or not, so the link was not replaced by a
        // plain file.
        EXPECT_EQ(std::filesystem::read_symlink(folder.Path() + c.link).string(), c.leadsTo) << c.link;
        EXPECT_EQ(TempDir::ReadFile(real), contents) << c.link;
    }
    struct stat info {};
    ::stat(real.c_str(), &info);
    // The real file keeps the mode it had before any of the three writes.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // No temporary is left beside the links or beside the real file.
    EXPECT_EQ(TempDir::Entries(folder.Path()),
              (std::vector<std::string>{"absolute.qxf", "chained.qxf", "relative.qxf", "saves"}));
    EXPECT_EQ(TempDir::Entries(folder.Path() + "saves"), std::vector<std::string>{"game.qxf"});

    // A link that leads nowhere yet: the file is made where it leads.
    std::filesystem::create_symlink("saves/later.qxf", folder.Path() + "dangling.qxf");
    // The relative text resolves from the link's folder, so the new file appears in saves.
    ASSERT_TRUE(FileSystem::ReplaceFile(folder.Path() + "dangling.qxf", TempDir::BytesOf("first")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() + "dangling.qxf"));
    EXPECT_EQ(TempDir::ReadFile(folder.Path() + "saves/later.qxf"), "first");
}
