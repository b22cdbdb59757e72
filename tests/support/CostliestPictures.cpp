#include "support/CostliestPictures.h"

#include "platform/pictures/GifEncoder.h"
#include "platform/pictures/Picture.h"

#include <QBuffer>
#include <QImageWriter>

#include <exception>
#include <random>
#include <span>

QImage CostliestPictures::Noise(int width, int height, bool palette)
{
    std::mt19937 random(7);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto value = static_cast<QRgb>(random());
            line[x] = palette ? qRgb(static_cast<int>(value & 0xFF), static_cast<int>(255 - (value & 0xFF)), 0)
                              : 0xFF000000U | (value & 0xFFFFFFU);
        }
    }
    return image;
}

std::string CostliestPictures::Written(const QImage& image, const char* format, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

std::string CostliestPictures::Gif(const QImage& image)
{
    const std::vector<std::byte> bytes = GifEncoder::Encode(image);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool CostliestPictures::Accepted(const std::string& bytes, const std::vector<PictureUse>& uses)
{
    try {
        for (const PictureUse& use : uses) {
            Picture::FromBytes(std::as_bytes(std::span(bytes)), "picture", use);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string CostliestPictures::LargestAccepted(const std::function<std::string(int side)>& write,
                                               const std::vector<PictureUse>& uses, int mostSide)
{
    if (Accepted(write(mostSide), uses)) {
        return write(mostSide);
    }
    int accepted = 16;
    int refused = mostSide;
    while (refused - accepted > 16) {
        const int side = (accepted + refused) / 2;
        (Accepted(write(side), uses) ? accepted : refused) = side;
    }
    return write(accepted);
}

std::string CostliestPictures::WithScansRepeated(const std::string& jpeg, int more)
{
    const std::size_t scan = jpeg.rfind("\xFF\xDA");
    const std::size_t end = jpeg.rfind("\xFF\xD9");
    std::string repeated = jpeg.substr(0, end);
    for (int i = 0; i < more; ++i) {
        repeated += jpeg.substr(scan, end - scan);
    }
    return repeated + jpeg.substr(end);
}
