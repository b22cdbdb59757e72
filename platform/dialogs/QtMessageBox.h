#pragma once
// The message box service as a real modal Qt message box.
#include "platform/dialogs/MessageBox.h"

class QtMessageBox final : public MessageBox {
public:
    MessageBoxResult Show(const MessageBoxRequest& request) override;
};
