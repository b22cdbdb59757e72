#pragma once
// The mouse pointer as the actions see it: every change written down as "wait" or
// "default".
#include "actions/IMousePointer.h"

#include <string>
#include <vector>

class FakeMousePointer final : public IMousePointer {
public:
    void ShowWaitPointer() override { shown.push_back("wait"); }
    void ShowDefaultPointer() override { shown.push_back("default"); }

    std::vector<std::string> shown;
};
