/*
 * Records each request and returns the oldest queued answer; when none is queued, it gives Yes for
 * the yes/no boxes and Ok otherwise.
 */
#include "platform/dialogs/ScriptedMessageBox.h"

MessageBoxResult ScriptedMessageBox::Show(const MessageBoxRequest& request)
{
    shown_.push_back(request);
    if (!answers_.empty()) {
        const auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    switch (request.buttons) {
    case MessageBoxButtons::YesNo:
    case MessageBoxButtons::YesNoCancel: return MessageBoxResult::Yes;
    case MessageBoxButtons::Ok: break;
    }
    return MessageBoxResult::Ok;
}
