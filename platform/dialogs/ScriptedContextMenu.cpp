/*
 * Records each menu, then takes the oldest queued answer: a number is returned as it stands, and a
 * caption becomes its 1-based position, or 0 when the menu lacks it.
 */
#include "platform/dialogs/ScriptedContextMenu.h"

#include <algorithm>

int ScriptedContextMenu::Show(const std::vector<std::string>& captions)
{
    shown_.push_back(captions);
    if (answers_.empty()) {
        return 0;
    }
    const auto answer = std::move(answers_.front());
    answers_.pop_front();
    if (const int* item = std::get_if<int>(&answer)) {
        return *item;
    }
    const auto found = std::find(captions.begin(), captions.end(), std::get<std::string>(answer));
    return found == captions.end() ? 0 : static_cast<int>(found - captions.begin()) + 1;
}
