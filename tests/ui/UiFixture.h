#pragma once
// A root for the main window's tests: the fakes of the menu tests behind every service and
// module, one log for all of them, and the real main window (its popup menu on a scripted
// menu service) loaded over it.
#include "MenuFixture.h"
#include "platform/dialogs/ScriptedContextMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class mdiMain;

class UiFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The window holder: the real main window, the file dialogs and the fake progress window.
    std::shared_ptr<CGui> MakeGui();

    // Installs a module "Module <id>" at the list's next position.
    FakeModule& AddModule(const std::string& id);
    // Makes the module current (as if activated) and the game current, tells everyone,
    // and empties the log.
    void Open(const std::string& moduleId, const std::shared_ptr<CGame>& game);
    CallLog TakeLog() { return std::exchange(log_, {}); }

    CallLog log_;
    std::shared_ptr<FakeModuleList> moduleList_ = std::make_shared<FakeModuleList>();
    std::shared_ptr<FakeMessageBox> messages_ = std::make_shared<FakeMessageBox>(log_);
    std::shared_ptr<FakeFileDialog> files_ = std::make_shared<FakeFileDialog>(log_);
    std::shared_ptr<FakePointer> pointer_ = std::make_shared<FakePointer>(log_);
    std::shared_ptr<FakeProgressWin> progress_ = std::make_shared<FakeProgressWin>(log_);
    std::shared_ptr<LoggingListener> listener_ = std::make_shared<LoggingListener>(log_);
    std::shared_ptr<ScriptedContextMenu> popupScreen_ = std::make_shared<ScriptedContextMenu>();
    std::shared_ptr<mdiMain> main_;
};
