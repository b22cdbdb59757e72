#include "platform/pictures/Picture.h"

#include "platform/files/MappedFile.h"
#include "platform/files/Resources.h"
#include "platform/pictures/PictureHeader.h"
#include "platform/pictures/PictureTooCostly.h"
#include "platform/runtime/RuntimeError.h"

#include <QBuffer>
#include <QImageReader>

#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>

namespace {

// The image reader's own bound, beside what the use allows: no image of more than the largest
// map (8000 x 8000 pixels at 32 bits).
constexpr int kAllocationLimitMiB = 256;

// The image reader's name of each kind, in the order of PictureHeader::Kind.
constexpr std::array<const char*, 4> kPictureFormats = {"bmp", "jpeg", "gif", "ico"};

} // namespace

Picture::Picture(QImage image) : image_(std::move(image))
{
}

std::shared_ptr<Picture> Picture::Load(const std::string& path, const PictureUse& use)
{
    const MappedFile file(path, "Picture.Load");
    return FromBytes(file.Bytes(), path, use);
}

std::shared_ptr<Picture> Picture::FromBytes(std::span<const std::byte> bytes, const std::string& name,
                                            const PictureUse& use)
{
    const PictureHeader header = Declared(bytes, name, use);
    QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kPictureFormats[static_cast<std::size_t>(header.PictureKind())]);
    reader.setAllocationLimit(kAllocationLimitMiB);
    if (const int reduction = use.Reduction(header); reduction > 1) {
        // The reader asks the JPEG decoder for the reduced size, which costs a part of the
        // full one; a size that is no exact part is reached by scaling the rest of the way.
        reader.setScaledSize(QSize(header.Width() / reduction, header.Height() / reduction));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw RuntimeError(Errors::InvalidPicture, "Picture.Load", reader.errorString().toStdString() + ": " + name);
    }
    return std::make_shared<Picture>(std::move(image));
}

PictureHeader Picture::Declared(std::span<const std::byte> bytes, const std::string& name, const PictureUse& use)
{
    PictureHeader header = PictureHeader::Read(bytes, name);
    if (const auto refusal = use.Refusal(header)) {
        throw PictureTooCostly(Errors::InvalidPicture, "Picture.Load", *refusal + ": " + name);
    }
    return header;
}

void Picture::RequirePictureStart(std::span<const std::byte> start, const std::string& name)
{
    PictureHeader::KindOfStart(start, name);
}

std::shared_ptr<Picture> Picture::FromResource(int number)
{
    InitializeResources();
    QImage image(QStringLiteral(":/bitmap/%1").arg(number));
    if (image.isNull()) {
        throw RuntimeError(Errors::ResourceNotFound, "Picture.FromResource", std::to_string(number));
    }
    return std::make_shared<Picture>(std::move(image));
}

int Picture::HimetricToPixels(int himetric)
{
    constexpr float kTwipsPerHimetric = 0.567f;
    constexpr float kTwipsPerPixel = 15.0f; // on every screen
    return static_cast<int>(std::nearbyint(static_cast<float>(himetric) * kTwipsPerHimetric / kTwipsPerPixel));
}

int Picture::PixelsToHimetric(int pixels)
{
    const std::int64_t scaled = static_cast<std::int64_t>(pixels) * 2540;
    const std::int64_t rounded = scaled >= 0 ? (scaled + 48) / 96 : (scaled - 48) / 96;
    return static_cast<int>(rounded);
}
