#pragma once
// The popup menu service as a real Qt menu at the mouse.
#include "platform/dialogs/ContextMenu.h"

class QtContextMenu final : public ContextMenu {
public:
    int Show(const std::vector<std::string>& captions) override;
};
