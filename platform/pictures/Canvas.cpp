/*
 * Draws into an opaque RGB32 Qt image kept behind the Surface type, so Qt stays out of Canvas.h.
 * Each drawing call makes its own short-lived painter, so its painting is finished when the call
 * returns and calls may come in any order. Colours are unpacked by ToQColor on the way in and
 * packed again, red low, by Pixel. Save lower-cases the file's extension, lets Encode pick the
 * writer, and hands the finished bytes to the file system in one replacement.
 */
#include "platform/pictures/Canvas.h"

#include "platform/files/FileSystem.h"
#include "platform/pictures/GifEncoder.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/TextCodec.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QPolygon>

#include <filesystem>
#include <vector>

namespace {

// Byte 0 is red, byte 1 green, byte 2 blue, and higher bits are dropped: 0x0000FF gives (255, 0,
// 0) and 0xFF0000 gives (0, 0, 255).
QColor ToQColor(std::int32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// A painter without smoothing, filling with one colour and edging with another or none.
class Pen {
public:
    // The painter lives exactly as long as the Pen, so the painting of a shape ends when the
    // calling method's Pen goes out of scope; antialiasing off keeps every edge pixel one of the
    // two given colours.
    Pen(QImage& image, std::int32_t fill, std::optional<std::int32_t> outline) : painter_(&image)
    {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setBrush(ToQColor(fill));
        painter_.setPen(outline ? QPen(ToQColor(*outline)) : QPen(Qt::NoPen));
    }
    QPainter& operator*() { return painter_; }
    QPainter* operator->() { return &painter_; }

private:
    QPainter painter_;
};

// A one-pixel pen covers one more pixel on the right and bottom: an outlined shape is
// drawn one pixel smaller, so that every shape fills exactly the given box.
int Inner(int size, std::optional<std::int32_t> outline)
{
    // For a 10-pixel box with an outline, drawRect gets 9, and the pen covers x to x+9, which is
    // ten pixels; without an outline the fill of 10 already covers x to x+9.
    return outline ? size - 1 : size;
}

// The extension arrives lower-cased from Save; GIF goes to the own encoder, BMP and JPEG to Qt's
// writer in memory, with 90 as the quality argument it is given.
std::vector<std::byte> Encode(const QImage& image, const std::string& extension)
{
    if (extension == ".gif") {
        return GifEncoder::Encode(image);
    }
    // Any other extension, including the empty one of a name without a dot, raises here, before
    // the file is touched.
    const char* format = extension == ".bmp" ? "BMP" : (extension == ".jpg" || extension == ".jpeg") ? "JPEG" : nullptr;
    if (format == nullptr) {
        throw RuntimeError(Errors::InvalidPicture, "Canvas.Save",
                           "no picture format for the extension \"" + extension + "\"");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, 90)) {
        throw RuntimeError(Errors::InvalidPicture, "Canvas.Save", std::string("the ") + format + " writer failed");
    }
    const auto* first = reinterpret_cast<const std::byte*>(bytes.constData());
    return std::vector<std::byte>(first, first + bytes.size());
}

} // namespace

struct Canvas::Surface {
    QImage image;
};

// Filling at once leaves no pixel undefined; RGB32 has no alpha, so every pixel stays opaque.
Canvas::Canvas(int width, int height, std::int32_t background)
    : surface_(std::make_unique<Surface>(Surface{QImage(width, height, QImage::Format_RGB32)}))
{
    surface_->image.fill(ToQColor(background));
}

Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;

int Canvas::Width() const
{
    return surface_->image.width();
}

int Canvas::Height() const
{
    return surface_->image.height();
}

std::int32_t Canvas::Pixel(int x, int y) const
{
    const QRgb rgb = surface_->image.pixel(x, y);
    // The stored alpha byte is dropped, so a colour set with SetPixel reads back as the same
    // number.
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

void Canvas::SetPixel(int x, int y, std::int32_t color)
{
    if (surface_->image.valid(x, y)) {
        surface_->image.setPixel(x, y, ToQColor(color).rgb());
    }
}

void Canvas::FillRect(int x, int y, int width, int height, std::int32_t color, std::optional<std::int32_t> outline)
{
    Pen pen(surface_->image, color, outline);
    pen->drawRect(x, y, Inner(width, outline), Inner(height, outline));
}

void Canvas::FillEllipse(int x, int y, int width, int height, std::int32_t color, std::optional<std::int32_t> outline)
{
    Pen pen(surface_->image, color, outline);
    // The ellipse is inscribed in the same shrunk box as FillRect's rectangle, so it touches the
    // given box's edges.
    pen->drawEllipse(x, y, Inner(width, outline), Inner(height, outline));
}

void Canvas::FillPolygon(std::span<const Point> points, std::int32_t color, std::optional<std::int32_t> outline)
{
    QPolygon polygon;
    for (const Point& point : points) {
        polygon << QPoint(point.x, point.y);
    }
    Pen pen(surface_->image, color, outline);
    // The vertices are taken as given, without the shrinking that boxes get.
    pen->drawPolygon(polygon);
}

void Canvas::DrawLine(Point from, Point to, int thickness, std::int32_t color)
{
    Pen pen(surface_->image, color, color);
    // The outline pen set by Pen is replaced so the line takes the thickness; round caps give each
    // end a rounded half-thickness cap.
    pen->setPen(QPen(ToQColor(color), thickness, Qt::SolidLine, Qt::RoundCap));
    pen->drawLine(from.x, from.y, to.x, to.y);
}

void Canvas::DrawCanvas(int x, int y, const Canvas& other)
{
    QPainter painter(&surface_->image);
    // Both images are opaque RGB32, so the other canvas's pixels replace these ones, with no
    // blending.
    painter.drawImage(x, y, other.surface_->image);
}

void Canvas::Save(const std::string& path) const
{
    // "a/b.GIF" gives ".GIF", lowered to ".gif"; encoding is done in full before the file call, so
    // an encoder failure leaves any existing file as it was.
    const std::string extension = TextCodec::Lower(std::filesystem::path(path).extension().string());
    const std::vector<std::byte> bytes = Encode(surface_->image, extension);
    if (!FileSystem::ReplaceFile(path, bytes)) {
        throw RuntimeError(Errors::PathFileAccess, "Canvas.Save", path, {path});
    }
}
