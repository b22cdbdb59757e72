#pragma once
// A popup menu that shows nothing: it records the captions of every menu shown and clicks
// the queued answers; with none queued the menu closes without a choice.
#include "platform/dialogs/ContextMenu.h"

#include <deque>
#include <string>
#include <variant>
#include <vector>

class ScriptedContextMenu final : public ContextMenu {
public:
    int Show(const std::vector<std::string>& captions) override;

    // The next menu gets this number as the user's click (0: closed without a choice).
    void QueueItem(int item) { answers_.emplace_back(item); }
    // The next menu gets a click on the first item with this caption; a menu without it
    // closes without a choice.
    void QueueCaption(std::string caption) { answers_.emplace_back(std::move(caption)); }
    const std::vector<std::vector<std::string>>& Shown() const { return shown_; }

private:
    std::deque<std::variant<int, std::string>> answers_;
    std::vector<std::vector<std::string>> shown_;
};
