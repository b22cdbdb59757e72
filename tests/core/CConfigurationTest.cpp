/*
 * Tests reading and writing named settings by section and key. Missing values give the caller's
 * default, and values written by one instance are read by another from an .ini file under
 * XDG_CONFIG_HOME. GetNumber returns the default for text that is not a whole number.
 */
#include "core/CConfiguration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

TEST(CConfigurationTest, MissingValuesGiveTheDefault)
{
    const CConfiguration config("ZentavoMissing");
    EXPECT_EQ(config.GetValue("CPersistMgr", "LastDir", ""), "");
    EXPECT_EQ(config.GetValue("CPersistMgr", "LastDir", "/games"), "/games");
    EXPECT_EQ(config.GetNumber("mdiMain", "Left", 42), 42);
}

TEST(CConfigurationTest, StoredValuesAreReadBackByANewInstance)
{
    CConfiguration("ZentavoStored").SetValue("CPersistMgr", "LastDir", "/home/player/games");
    CConfiguration("ZentavoStored").SetValue("mdiMain", "Width", "1024");
    const CConfiguration config("ZentavoStored");
    EXPECT_EQ(config.GetValue("CPersistMgr", "LastDir", ""), "/home/player/games");
    EXPECT_EQ(config.GetNumber("mdiMain", "Width", 0), 1024);
    const std::string file = std::string(std::getenv("XDG_CONFIG_HOME")) + "/ZentavoStored.ini";
    EXPECT_TRUE(std::ifstream(file).good());
}

TEST(CConfigurationTest, ValuesThatAreNotNumbersGiveTheNumericDefault)
{
    const CConfiguration config("ZentavoNumbers");
    // Empty text, letters, trailing units and a digit string as long as 99999999999 each give the
    // default -7, while a signed value such as -15 is read.
    for (const char* text : {"", "abc", "12px", "99999999999"}) {
        config.SetValue("mdiMain", "Top", text);
        EXPECT_EQ(config.GetNumber("mdiMain", "Top", -7), -7) << text;
    }
    config.SetValue("mdiMain", "Top", "-15");
    EXPECT_EQ(config.GetNumber("mdiMain", "Top", 0), -15);
}
