#pragma once
// A document area that writes down each scroll step: "down", "page down", "left" and so on.
#include "platform/mapview/Scroller.h"

#include <string>
#include <vector>

class RecordingScroller final : public Scroller {
public:
    void Scroll(ScrollBarAxis axis, ScrollStep step) override
    {
        const bool vertical = axis == ScrollBarAxis::Vertical;
        const bool back = step == ScrollStep::LineBack || step == ScrollStep::PageBack;
        const bool page = step == ScrollStep::PageBack || step == ScrollStep::PageForward;
        const std::string direction = vertical ? (back ? "up" : "down") : (back ? "left" : "right");
        steps.push_back(page ? "page " + direction : direction);
    }

    // The steps since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(steps);
        return taken;
    }

    std::vector<std::string> steps;
};
