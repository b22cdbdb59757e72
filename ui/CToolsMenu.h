#pragma once
// The Tools menu: Install Module, which checks a chosen module file, copies it into the
// cache folder and queues its installation for the next shutdown (modules are found only at
// start-up), and the commands that the current module offers as tools.
#include "ui/CMenuHandler.h"

class CToolsMenu final : public CMenuHandler {
public:
    // Items: the menu, Install Module, -, and the three module tool items.
    void Constructor(const CVector<MenuItem>& items) override;

    void NotifyOfNewContext() override;
    void NotifyOfNewGame() override;

private:
    void InstallModule() const;
    // Runs the current module's tool at the 1-based index.
    void InvokeCustomTool(int index) const;

    std::shared_ptr<MenuItem> separator_;
    // Item i shows the current module's tool i; tools beyond the items are not offered.
    CVector<MenuItem> toolItems_;
};
