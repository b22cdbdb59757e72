/*
 * Paints a one-colour RGB32 image, encodes it with Qt's writer for the named format into memory,
 * and returns the file's bytes.
 */
#include "TestPictures.h"

#include <QBuffer>

#include <stdexcept>

std::string TestPictures::Bytes(const char* format, int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // With no Qt writer for the format, the test stops here instead of getting empty bytes.
    if (!image.save(&buffer, format)) {
        throw std::runtime_error(std::string("cannot write a test picture as ") + format);
    }
    return bytes.toStdString();
}
