/*
 * Tests the method trace. Creating it deletes an earlier debug.txt in its folder, and nothing is
 * written while it is disabled. An enabled trace writes CRLF-ended lines, indented by tabs as
 * methods are entered and left.
 */
#include "core/CDebug.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CDebugTest, CreationDeletesAnOldTraceAndDisabledCallsWriteNothing)
{
    const TempDir folder;
    const std::string file = folder.WriteFile("debug.txt", "old run\r\n");
    CDebug trace(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(file));
    // Enter, note and exit all write nothing while the trace is disabled, so the file stays
    // absent.
    trace.EnterMethod("Constructor", "CZentavo");
    trace.DenoteMethod("value");
    trace.ExitMethod();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(CDebugTest, EnabledTraceIndentsNestedMethods)
{
    const TempDir folder;
    {
        CDebug trace(folder.Path());
        trace.SetEnabled(true);
        // Enabling twice writes the [Debug Enabled] line only once.
        trace.SetEnabled(true);
        trace.EnterMethod("HandleCommandLine", "MMain");
        trace.EnterMethod("GetDirListing", "CUtility");
        trace.DenoteMethod("sFile = a.qxm");
        trace.ExitMethod();
        trace.ExitMethod();
        trace.ExitMethod(); // unmatched: the indent stays at 0
        trace.DenoteMethod("after");
    }
    EXPECT_EQ(TempDir::ReadFile(folder.Path() + "debug.txt"), "[Debug Enabled]\r\n"
                                                              "\t[Enter Method] MMain.HandleCommandLine >>>\r\n"
                                                              "\t\t[Enter Method] CUtility.GetDirListing >>>\r\n"
                                                              "\t\t\tsFile = a.qxm\r\n"
                                                              "\t\t<<<[Exit Method]\r\n"
                                                              "\t<<<[Exit Method]\r\n"
                                                              "<<<[Exit Method]\r\n"
                                                              "after\r\n"
                                                              "[Debug Disabled]\r\n");
}
