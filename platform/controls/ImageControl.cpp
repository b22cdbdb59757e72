#include "platform/controls/ImageControl.h"

#include "platform/pictures/Picture.h"

#include <QLabel>
#include <QPixmap>

ImageControl::ImageControl(QWidget* parent) : DialogControl(new QLabel(parent))
{
}

void ImageControl::SetPicture(const Picture& picture)
{
    auto& label = static_cast<QLabel&>(*Widget());
    label.setPixmap(QPixmap::fromImage(picture.Image()));
    label.resize(picture.Width(), picture.Height());
}
