#pragma once
// A check box on a dialog, captioned in the dialogs' caption font; "&" marks its access key.
#include "platform/controls/DialogControl.h"

#include <string>

class CheckBox final : public DialogControl {
public:
    CheckBox(QWidget* parent, const std::string& caption);

    bool Value() const;
    void SetValue(bool checked);
};
