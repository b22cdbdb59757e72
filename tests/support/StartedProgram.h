#pragma once
// The real program started in a program folder, as a test or a benchmark runs it: offscreen,
// with the pointer and popup menus of the screen it runs on and the status texts' minimum
// times skipped. A test names the folder it holds through a ProgramHome.
#include "platform/dialogs/ScriptedContextMenu.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/input/QtScreenPointer.h"
#include "support/SteppingClock.h"
#include "ui/CProgram.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

inline std::unique_ptr<CProgram> StartedProgram(const std::string& folder)
{
    ::setenv("KORVEL_HOME", folder.c_str(), 1);
    auto program = std::make_unique<CProgram>(
        CProgram::Services{.pointer = std::make_shared<QtScreenPointer>(),
                           .popupScreen = std::make_shared<ScriptedContextMenu>(),
                           .pointerPosition = std::make_shared<QtPointerPosition>(),
                           .statusClock = std::make_shared<SteppingClock>(std::chrono::hours(1))});
    program->Main({});
    return program;
}
