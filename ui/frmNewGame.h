#pragma once
// The New Game dialog: every module loaded at start-up as a large icon (its picture, light
// grey shown transparent) over its title, in the module manager's order, the first one
// selected. OK, Enter or a double click on a module confirms it; the pictures are held in
// an image list borrowed from the pool for one Display only.
#include "core/FNewGameDlg.h"
#include "ui/CModalDialog.h"

#include <string>

class CommandButton;
class ListView;

class frmNewGame final : public CModalDialog, public FNewGameDlg {
public:
    frmNewGame();

    DialogResult Display() override;
    std::string SelectedGameId() const override { return selectedGameId_; }

private:
    void LoadControls(DialogWindow& window) override;
    bool Confirm() override;

    // Fills the list from the loaded modules and selects the first.
    void FillList();
    void Pressed(const std::string& key);
    void DoubleClicked(const std::string& key);

    ListView* lvwGameTypes = nullptr;
    CommandButton* cmdOk = nullptr;
    std::string selectedGameId_;
    // The item selected last, by Display or a press on an item.
    std::string selectionKey_;
};
