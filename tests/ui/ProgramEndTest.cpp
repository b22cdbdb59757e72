// korvel's run from its start to a clean end leaves nothing in the cache folder: neither the
// files it wrote there nor its claim on the folder.
#include "core/CProgramFolders.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/dialogs/ScriptedFileDialog.h"
#include "platform/dialogs/ScriptedMessageBox.h"
#include "platform/runtime/EventLoop.h"
#include "support/ProgramHome.h"
#include "support/StartedProgram.h"
#include "support/TempDir.h"
#include "ui/CProgram.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

TEST(ProgramEndTest, ACleanEndRemovesTheClaimAndEveryFileItListed)
{
    const ProgramHome home;
    DialogServices::Install(std::make_shared<ScriptedMessageBox>(), std::make_shared<ScriptedFileDialog>());
    {
        const auto program = StartedProgram(home.Path());
        const std::string cache = CProgramFolders::GetCacheDir();
        const std::vector<std::string> claims = TempDir::Entries(cache);
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_TRUE(claims[0].ends_with(".claim")) << claims[0];
        // A cache file that is still there at the end goes with the claim that lists it.
        const std::string units = "units";
        ASSERT_TRUE(
            CProgramFolders::WriteCacheFile(cache + std::string(32, 'A') + ".tmp", std::as_bytes(std::span(units))));

        QTimer::singleShot(0, [] { EventLoop::Quit(); }); // as closing the main window ends the loop
        program->Run();
        EXPECT_EQ(TempDir::Entries(cache), std::vector<std::string>{});
    }
}
