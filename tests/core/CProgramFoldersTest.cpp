/*
 * Checks that the program folder and its cache, modules and usermods subfolders come from the
 * KORVEL_HOME environment variable, each ending in a slash.
 */
#include "core/CProgramFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(CProgramFoldersTest, ProgramFolderFollowsTheEnvironment)
{
    const std::string home = std::getenv("KORVEL_HOME");
    EXPECT_EQ(CProgramFolders::GetAppPath(), home + "/");
    EXPECT_EQ(CProgramFolders::GetCacheDir(), home + "/cache/");
    EXPECT_EQ(CProgramFolders::GetModuleDir(), home + "/modules/");
    EXPECT_EQ(CProgramFolders::GetUserModuleDir(), home + "/usermods/");
}
