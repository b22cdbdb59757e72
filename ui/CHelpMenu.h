#pragma once
// The Help menu: About, which shows the About box in every state of the program. The two
// link items (e-mail and web site) stay hidden with their separator and have no command:
// the program hands nothing to the desktop's shell.
#include "ui/CMenuHandler.h"

#include <memory>

class CHelpMenu final : public CMenuHandler {
public:
    void Constructor(const CVector<MenuItem>& items) override;

private:
    void About() const;

    std::shared_ptr<MenuItem> mwAbout;
};
