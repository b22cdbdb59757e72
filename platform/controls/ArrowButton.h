#pragma once
// A small push button that shows a triangle pointing up or down, as scroll buttons do.
#include "platform/controls/PlacedControl.h"

#include <QPointer>

#include <functional>

class Frame;
class QToolButton;

class ArrowButton final : public PlacedControl {
public:
    enum class Direction { Up, Down };

    ArrowButton(Frame& parent, Direction direction);
    // The button stays with the parent frame; it calls no handler of this object any more.
    ~ArrowButton() override;

    void SetClickHandler(std::function<void()> handler);
    // Presses the button as a click would; a disabled or hidden button does nothing.
    void Click();

private:
    explicit ArrowButton(QToolButton* button);

    QPointer<QToolButton> button_;
    std::function<void()> clicked_;
};
