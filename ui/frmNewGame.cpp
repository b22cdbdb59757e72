#include "ui/frmNewGame.h"

#include "core/IContextMgr.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "modules/CImageListLoan.h"
#include "platform/controls/CommandButton.h"
#include "platform/controls/ListView.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"

#include <cstdint>

namespace {

// Light grey: pixels of this colour in a module's picture are not drawn.
constexpr std::int32_t kTransparentGrey = 0xC0C0C0;

} // namespace

frmNewGame::frmNewGame() : CModalDialog(" New Game", 7560, 3135)
{
}

void frmNewGame::LoadControls(DialogWindow& window)
{
    lvwGameTypes = &window.AddListView({60, 60, 5895, 3015});
    cmdOk = &window.AddButton("&OK", {6060, 120, 1392, 312}, DialogWindow::ButtonRole::Ok);
    window.AddButton("&Cancel", {6060, 480, 1392, 312}, DialogWindow::ButtonRole::Cancel);
    window.SetFirstControl(*lvwGameTypes);
    lvwGameTypes->SetPressHandler([this](const std::string& key) { Pressed(key); });
    lvwGameTypes->SetDoubleClickHandler([this](const std::string& key) { DoubleClicked(key); });
}

DialogResult frmNewGame::Display()
{
    Load();
    FillList();
    selectedGameId_.clear();
    return ShowModal();
}

void frmNewGame::FillList()
{
    const auto app = GetApp();
    const auto modules = app->ContextMgr();
    // The icons are copied into the list's items, so the loan can end with this call. The
    // first picture fixes the size of the others.
    CImageListLoan icons(app->ImageListMgr(), kTransparentGrey, 0, 0);
    for (std::int32_t position = 1; position <= modules->ContextCount(); ++position) {
        const auto module = modules->Context(position);
        // A module whose picture could not be loaded is listed without one.
        if (const auto picture = module->Picture(); picture && picture->Width() > 0) {
            icons.List().Add(module->Id(), *picture);
        }
    }
    lvwGameTypes->Clear();
    for (std::int32_t position = 1; position <= modules->ContextCount(); ++position) {
        const auto module = modules->Context(position);
        lvwGameTypes->AddItem(module->Id(), module->Caption(), icons.List());
    }
    selectionKey_.clear();
    if (lvwGameTypes->Count() > 0) {
        selectionKey_ = lvwGameTypes->Key(1);
        lvwGameTypes->Select(selectionKey_);
    }
}

bool frmNewGame::Confirm()
{
    const std::string selected = lvwGameTypes->SelectedKey();
    if (selected.empty()) {
        return false; // the dialog stays open until a module is chosen or it is cancelled
    }
    selectedGameId_ = selected;
    return true;
}

void frmNewGame::Pressed(const std::string& key)
{
    if (!key.empty()) {
        selectionKey_ = key;
    }
}

void frmNewGame::DoubleClicked(const std::string& key)
{
    if (key.empty()) {
        // A double click beside the items clears the selection; the last choice comes back.
        lvwGameTypes->Select(selectionKey_);
        return;
    }
    lvwGameTypes->Select(key);
    cmdOk->Click();
}
