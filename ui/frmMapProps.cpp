/*
 * Edits one map's name, remarks and protection flag, with a name check that skips the map being
 * edited.
 */
#include "ui/frmMapProps.h"

#include "model/CMap.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/DialogFrame.h"

frmMapProps::frmMapProps() : CPropertiesDlg(" Map Properties", 7215, 3120, 3072)
{
}

DialogResult frmMapProps::Display(const CMap& map)
{
    // Cleared first, so a cancelled dialog reports the map unprotected; only ConfirmMore sets it
    // from the check box.
    protected_ = false;
    Fill(map.Name(), map.Remarks());
    protectedBox_->SetValue(map.Frozen());
    // Held only while the dialog is up, so that NameInUse can let this map keep its own name.
    mapId_ = map.Id();
    const DialogResult result = ShowModal();
    mapId_.clear();
    return result;
}

void frmMapProps::LoadMoreControls(DialogWindow& window, const DialogFrame& frame)
{
    // Under the boxes, as wide as the frame leaves it.
    protectedBox_ =
        &window.Add<CheckBox>(frame.Inside({BoxesLeft(), 2760, 5352 - BoxesLeft(), 192}), "Map is &Protected");
}

bool frmMapProps::NameInUse(const std::string& name) const
{
    const auto named = FirstMapNamed(name);
    return named && named->Id() != mapId_;
}

void frmMapProps::ConfirmMore()
{
    protected_ = protectedBox_->Value();
}
