#pragma once
// The real program started in a program folder for a benchmark, offscreen, with the status
// texts' minimum times skipped.
#include "platform/QtPointerPosition.h"
#include "platform/QtScreenPointer.h"
#include "platform/ScriptedContextMenu.h"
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
