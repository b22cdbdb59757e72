#pragma once
// The message box service. Windows install the Qt implementation; tests install
// a ScriptedMessageBox that answers without a window.
#include <string>

enum class MessageBoxIcon { None, Critical, Question, Exclamation, Information };
enum class MessageBoxButtons { Ok, YesNo, YesNoCancel };
// The platform's answer codes.
enum class MessageBoxResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string title;
    MessageBoxIcon icon = MessageBoxIcon::None;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    int defaultButton = 1; // 1-based among the buttons shown
};

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual MessageBoxResult Show(const MessageBoxRequest& request) = 0;
};
