#include "platform/Frame.h"

#include <QFrame>

Frame::Frame(QWidget* parent) : DialogControl(new QFrame(parent))
{
    auto& frame = static_cast<QFrame&>(*Widget());
    frame.setFrameStyle(QFrame::Box | QFrame::Sunken); // an etched line, as a frame without caption draws
    frame.lower();                                     // beneath the controls it groups
}

Twips::Rect Frame::Inside(const Twips::Rect& place) const
{
    const Twips::Rect frame = Place();
    return {frame.left + place.left, frame.top + place.top, place.width, place.height};
}
