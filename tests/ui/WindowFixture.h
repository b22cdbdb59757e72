#pragma once
// The ground of the windows' tests on the offscreen platform: a running root with the real
// history and broadcaster, a main window that is a plain top-level widget, a current module
// whose unit pictures are 40 x 30 pixels, an open game that can be saved and opened, the
// message box answered by a script and every modal window answered by a ModalAnswerer.
//
// The game has two map groups of three maps each. The older group's maps are named
// "Gamma", "Delta", "Epsilon", the active group's "Alpha", "Beta", "Beta" (two maps of one
// name); the active map is the last "Beta" ("M2.3").
#include "core/FMainMdi.h"
#include "model/ModelTestSupport.h"
#include "model/TestContext.h"
#include "platform/dialogs/ScriptedMessageBox.h"
#include "support/ModalAnswerer.h"
#include "support/SilentMonitor.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CActionMgr;
class CMap;
class IToken;

// A main window that is an empty top-level widget: it owns the windows shown over it and
// takes the activation when asked for the focus.
class FixtureMainMdi final : public FMainMdi {
public:
    void Load() override {}
    void Show() override;
    void Hide() override { window.hide(); }
    void Unload() override {}
    void SetFocus() override;
    WindowHandle AsOwner() const override { return {const_cast<QWidget*>(&window)}; }
    std::shared_ptr<FBoardMdc> BoardMdc() const override { return nullptr; }
    std::shared_ptr<FMapTextWin> MapTextWin() const override { return nullptr; }
    std::shared_ptr<CPopupMenu> PopupMenu() const override { return nullptr; }
    void NotifyPictureLost(const std::string& /*module*/, const std::string& /*picture*/,
                           PictureLoss::Reason /*reason*/) override
    {
    }

    QWidget window;
    int focusCalls = 0;
};

class WindowFixture : public testing::Test {
public:
    static constexpr int kImageWidth = 40;
    static constexpr int kImageHeight = 30;

protected:
    WindowFixture();
    ~WindowFixture() override;

    // Queues the steps for the next modal window. Steps that leave it open fail the test,
    // and the window is cancelled, so that a test never waits for it.
    void Answer(std::function<void(QWidget&)> steps);
    CActionMgr& History() const;
    std::shared_ptr<CMap> MapAt(int group, int position) const;
    // Runs the window events that are waiting now (the window system's answers to a move or
    // a close among them), so that a check sees what they leave.
    static void Settle();

    OwnProgramFolder folder;
    SilentMonitor monitor;
    std::shared_ptr<FixtureMainMdi> mainMdi = std::make_shared<FixtureMainMdi>();
    std::shared_ptr<ScriptedMessageBox> messages = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<TestContext> module;
    // A quantity, a numeric and a text token, in this order, with the captions "Infantry",
    // "Strength" and "Note"; the unit pictures of the first two are in the unit image list.
    std::vector<std::shared_ptr<IToken>> tokens;
    std::shared_ptr<CGame> game;
    ModalAnswerer answerer;
};
