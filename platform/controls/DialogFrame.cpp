#include "platform/controls/DialogFrame.h"

#include <QFrame>

DialogFrame::DialogFrame(QWidget* parent) : DialogControl(new QFrame(parent))
{
    auto& frame = static_cast<QFrame&>(*Widget());
    frame.setFrameStyle(QFrame::Box | QFrame::Sunken); // an etched line, as a frame without caption draws
    frame.lower();                                     // beneath the controls it groups
}

Twips::Rect DialogFrame::Inside(const Twips::Rect& place) const
{
    const Twips::Rect frame = Bounds();
    return {frame.left + place.left, frame.top + place.top, place.width, place.height};
}
