/*
 * Shows a picture on a QLabel, scaling it down smoothly when either side passes the bound, and
 * sizes the label to the image shown.
 */
#include "platform/controls/ImageControl.h"

#include "platform/pictures/Picture.h"

#include <QLabel>
#include <QPixmap>

ImageControl::ImageControl(QWidget* parent) : DialogControl(new QLabel(parent))
{
}

void ImageControl::SetPicture(const Picture& picture, int boundSide)
{
    auto& label = static_cast<QLabel&>(*Widget());
    QImage image = picture.Image();
    if (image.width() > boundSide || image.height() > boundSide) {
        // A thin picture keeps a pixel of its short side.
        const QSize shown = image.size().scaled(boundSide, boundSide, Qt::KeepAspectRatio).expandedTo({1, 1});
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    label.setPixmap(QPixmap::fromImage(image));
    label.resize(image.width(), image.height());
}
