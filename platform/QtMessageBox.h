#pragma once
// The message box service as a real modal Qt message box.
#include "platform/MessageBox.h"

class QtMessageBox final : public MessageBox {
public:
    MessageBoxResult Show(const MessageBoxRequest& request) override;
};
