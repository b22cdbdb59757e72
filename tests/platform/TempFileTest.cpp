/*
 * Checks that TempFile writes into a file that has no entry in its folder, gives it a name only
 * when Publish puts it at a path, and leaves nothing behind when it is dropped or publishing
 * fails. Create gives null for a folder that does not exist.
 */
#include "platform/files/TempFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

TEST(TempFileTest, TheFileHasNoNameInItsFolderUntilItIsPublished)
{
    const TempDir folder;
    auto file = TempFile::Create(folder.Path());
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->Write(TempDir::BytesOf("first ")));
    ASSERT_TRUE(file->Write(TempDir::BytesOf("and second")));
    ASSERT_TRUE(file->Flush());
    // Its path reads what was written, while the folder shows nothing of it.
    EXPECT_EQ(TempDir::ReadFile(file->Path()), "first and second");
    // The folder listing stays empty even after Flush.
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{});

    folder.WriteFile("game.qxf", "old");
    ASSERT_TRUE(file->SetMode(0640));
    // Publish replaces the existing file of that name, and the mode set before publishing is the
    // one the published file has.
    ASSERT_TRUE(file->Publish(folder.Path() + "game.qxf"));
    EXPECT_EQ(TempDir::ReadFile(folder.Path() + "game.qxf"), "first and second");
    struct stat info {};
    ::stat((folder.Path() + "game.qxf").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Releasing the object after publishing leaves the published file in place.
    file.reset();
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"game.qxf"});
}

TEST(TempFileTest, AFileNotPublishedOrThatFailsToBeLeavesNothing)
{
    const TempDir folder;
    auto dropped = TempFile::Create(folder.Path());
    ASSERT_NE(dropped, nullptr);
    ASSERT_TRUE(dropped->Write(TempDir::BytesOf("never used")));
    dropped.reset();
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{});

    // A folder cannot be replaced by a file.
    std::filesystem::create_directory(folder.Path() + "taken");
    auto refused = TempFile::Create(folder.Path());
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->Publish(folder.Path() + "taken"));
    // A failed Publish leaves the system error in errno; onto a folder that is EISDIR.
    EXPECT_EQ(errno, EISDIR);
    refused.reset();
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"taken"});

    // A missing folder gives null rather than an exception.
    EXPECT_EQ(TempFile::Create(folder.Path() + "absent"), nullptr);
}
