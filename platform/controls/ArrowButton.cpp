/*
 * Wraps a tool button made on the parent frame's widget, which owns it. A click runs the click
 * handler, if one is set, through EventEntry::Run; the destructor cuts that connection so that a
 * later click reaches no handler of a gone object.
 */
#include "platform/controls/ArrowButton.h"

#include "platform/controls/Frame.h"
#include "platform/runtime/EventEntry.h"

#include <QToolButton>
#include <QWidget>

ArrowButton::ArrowButton(Frame& parent, Direction direction) : ArrowButton(new QToolButton(parent.Widget()))
{
    button_->setArrowType(direction == Direction::Up ? Qt::UpArrow : Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button_, &QToolButton::clicked, button_, [this] {
        if (clicked_) {
            EventEntry::Run(clicked_);
        }
    });
}

ArrowButton::ArrowButton(QToolButton* button) : PlacedControl(button), button_(button)
{
}

ArrowButton::~ArrowButton()
{
    if (!button_.isNull()) {
        QObject::disconnect(button_, &QToolButton::clicked, nullptr, nullptr);
    }
}

void ArrowButton::SetClickHandler(std::function<void()> handler)
{
    clicked_ = std::move(handler);
}

void ArrowButton::Click()
{
    // isVisibleTo the parent ignores whether the window itself is on screen, so a button on a
    // window not yet shown still clicks.
    if (button_->isVisibleTo(button_->parentWidget()) && button_->isEnabled()) {
        button_->click();
    }
}
