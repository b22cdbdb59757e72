#pragma once
// A message box that shows nothing: it records every request and gives queued answers,
// or the first button's answer when none is queued.
#include "platform/dialogs/MessageBox.h"

#include <deque>
#include <vector>

class ScriptedMessageBox final : public MessageBox {
public:
    MessageBoxResult Show(const MessageBoxRequest& request) override;

    void QueueAnswer(MessageBoxResult answer) { answers_.push_back(answer); }
    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }

private:
    std::deque<MessageBoxResult> answers_;
    std::vector<MessageBoxRequest> shown_;
};
