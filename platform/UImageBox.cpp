/*
 * Holds an image control's back colour, border and picture, and leaves all drawing to a private
 * Surface widget that reads them back from the control at each paint. SetBackColor and
 * SetBorderStyle store the value and schedule a paint; Refresh and SetPicture paint at once. A
 * paint fills the back colour, stretches the picture over the area inside any single-line frame,
 * with pixels of the mask colour made transparent, then draws the frame on top.
 */
#include "platform/UImageBox.h"

#include "platform/Picture.h"
#include "platform/WindowsColor.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

// The control's drawing surface: it paints what the control holds.
class UImageBox::Surface final : public QWidget {
public:
    Surface(QWidget* parent, const UImageBox& box) : QWidget(parent), box_(box) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FromWindowsColor(box_.BackColor()));
        const bool framed = box_.BorderStyle() == Border::FixedSingle;
        // A FixedSingle border keeps a one-pixel edge free, so the picture never covers the frame
        // drawn afterwards.
        const QRect inside = framed ? rect().adjusted(1, 1, -1, -1) : rect();
        if (const auto& picture = box_.GetPicture(); picture && !picture->Image().isNull() && !inside.isEmpty()) {
            // Without smoothing, as the system's stretching copy works: every control pixel
            // takes the colour of one picture pixel, so the mask stays exact.
            painter.drawImage(inside, Masked(picture->Image(), FromWindowsColor(box_.MaskColor()).rgb()));
        }
        if (framed) {
            painter.setPen(Qt::black);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    static QImage Masked(const QImage& picture, QRgb mask)
    {
        // ARGB32 gives each pixel a 32-bit QRgb with an alpha channel that can be cleared.
        QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x) {
                // Only red, green and blue are compared, so a pixel's alpha never stops it
                // matching the mask colour.
                if ((line[x] & RGB_MASK) == (mask & RGB_MASK)) {
                    line[x] = qRgba(0, 0, 0, 0);
                }
            }
        }
        return masked;
    }

    // Read only while painting, so it may be bound while the control is still being constructed.
    const UImageBox& box_;
};

UImageBox::UImageBox(QWidget* parent)
    : DialogControl(new Surface(parent, *this)), backColor_(WindowsColor::kButtonFace)
{
}

UImageBox::Surface& UImageBox::View() const
{
    // The cast holds because the widget given to DialogControl in the constructor is a Surface.
    return static_cast<Surface&>(*Widget());
}

void UImageBox::SetBackColor(std::int32_t color)
{
    backColor_ = color;
    View().update();
}

void UImageBox::SetBorderStyle(Border border)
{
    border_ = border;
    View().update();
}

void UImageBox::Refresh()
{
    View().repaint();
}

void UImageBox::SetPicture(std::shared_ptr<Picture> picture)
{
    picture_ = std::move(picture);
    Refresh();
}
