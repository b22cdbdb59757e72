#include "platform/PictureBox.h"

void PictureBox::Resize(int width, int height, QRgb background)
{
    picture_ = QImage(width, height, QImage::Format_ARGB32);
    picture_.fill(background);
}
