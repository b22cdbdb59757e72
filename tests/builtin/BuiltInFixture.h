#pragma once
// A program folder of the test's own with stand-in module files installed in it, and the
// application root started over it with the program's managers and the seven built-in
// module classes, as korvel starts.
#include "builtin/CBuiltInGameInfo.h"
#include "support/RecordingMonitor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class IGameContext;

class BuiltInFixture : public testing::Test {
protected:
    BuiltInFixture();
    ~BuiltInFixture() override;

    // The stand-in module file that the build made for the module.
    static std::string StandIn(const CBuiltInGameInfo& info);
    // Copies a file into the program folder's subfolder under the name.
    void Install(const std::string& file, const std::string& folder, const std::string& name) const;
    void InstallStandIn(const CBuiltInGameInfo& info) const;
    void Start();
    // The loaded module of that id; fails the test when there is none.
    std::shared_ptr<IGameContext> Module(const CBuiltInGameInfo& info) const;
    // Makes the module current and activates it, as the module switch does.
    void Switch(const std::shared_ptr<IGameContext>& module);

    TempDir home_;
    RecordingMonitor monitor_;

private:
    std::string previousHome_;
};
