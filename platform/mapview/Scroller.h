#pragma once
// Something that scrolls by the steps of its scroll bars: a line or a page either way.
enum class ScrollBarAxis { Horizontal, Vertical };
enum class ScrollStep { LineBack, LineForward, PageBack, PageForward };

class Scroller {
public:
    virtual ~Scroller() = default;
    // Back is up or left, forward down or right.
    virtual void Scroll(ScrollBarAxis axis, ScrollStep step) = 0;
};
