/*
 * Shows the current game's name and remarks in the shared properties dialog, and accepts every
 * name.
 */
#include "ui/frmGameProps.h"

#include "core/MMain.h"
#include "model/CGame.h"

frmGameProps::frmGameProps() : CPropertiesDlg(" Game Properties", 7245, 2760, 2712)
{
}

DialogResult frmGameProps::Display()
{
    const auto app = GetApp();
    const auto game = app ? app->Game() : nullptr;
    Fill(game ? game->Name() : "", game ? game->Remarks() : "");
    return ShowModal();
}
