/*
 * Shows a picture stretched over the control, with one colour made transparent, above a back
 * colour and an optional one-pixel black frame, and reports mouse positions in twips. UImageBox
 * keeps the state (back colour, border, picture) and hands drawing and mouse events to a private
 * QWidget, Surface, which reads that state back through a reference each time it paints. The
 * setters store a value and then ask Surface to repaint, and the handlers are stored on Surface
 * itself.
 */
#include "platform/controls/UImageBox.h"

#include "platform/input/InputNumbers.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/WindowsColor.h"
#include "platform/runtime/EventEntry.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

// The control's drawing surface: it paints what the control holds.
class UImageBox::Surface final : public QWidget {
public:
    // box_ refers to the UImageBox still under construction; Surface reads it only in paintEvent,
    // which runs later.
    Surface(QWidget* parent, const UImageBox& box) : QWidget(parent), box_(box)
    {
        setMouseTracking(true); // moves are reported with no button down too
    }

    std::function<void()> click;
    std::function<void()> dblClick;
    MouseHandler mouseDown;
    MouseHandler mouseMove;
    MouseHandler mouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Marks the press so that the release which follows can count as a click.
        clickPending_ = true;
        Raise(mouseDown, MouseButtonNumbers(event->button()), *event);
    }

    // A move reports every button held down at that moment, possibly several or none, whereas
    // press and release report only the button that changed.
    void mouseMoveEvent(QMouseEvent* event) override { Raise(mouseMove, MouseButtonNumbers(event->buttons()), *event); }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        Raise(mouseUp, MouseButtonNumbers(event->button()), *event);
        // A release off the box, or the second release of a double click, is no click.
        const bool clicked = clickPending_ && rect().contains(event->position().toPoint());
        // The flag is cleared whether or not the release counted, so a later stray release clicks
        // nothing.
        clickPending_ = false;
        if (clicked && click) {
            EventEntry::Run(click);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        // Clearing the flag means the second release of a double click never also reports a click.
        clickPending_ = false;
        if (dblClick) {
            EventEntry::Run(dblClick);
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FromWindowsColor(box_.BackColor()));
        const bool framed = box_.BorderStyle() == Border::FixedSingle;
        // With a frame, the picture is drawn one pixel inside it on each side, so it never covers
        // the frame.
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
        // The image is converted to ARGB32 so that each pixel is one QRgb the loop can rewrite in
        // place.
        QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x) {
                // Alpha is ignored in the comparison: a pixel that matches the mask in red, green
                // and blue becomes fully transparent.
                if ((line[x] & RGB_MASK) == (mask & RGB_MASK)) {
                    line[x] = qRgba(0, 0, 0, 0);
                }
            }
        }
        return masked;
    }

    void Raise(const MouseHandler& handler, int button, const QMouseEvent& event) const
    {
        if (!handler) {
            return;
        }
        const QPointF at = event.position();
        // Pixels become twips through the Twips::kPerPixel factor and are passed on as floats.
        const auto twips = [](double pixels) { return static_cast<float>(pixels * Twips::kPerPixel); };
        EventEntry::Run([&] { handler(button, ModifierNumbers(event.modifiers()), twips(at.x()), twips(at.y())); });
    }

    const UImageBox& box_;
    bool clickPending_ = false;
};

UImageBox::UImageBox(QWidget* parent) : DialogControl(new Surface(parent, *this)), backColor_(WindowsColor::kButtonFace)
{
}

UImageBox::Surface& UImageBox::View() const
{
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
    // repaint draws at once, unlike the update used by the setters, which waits for the event
    // loop.
    View().repaint();
}

void UImageBox::SetPicture(std::shared_ptr<Picture> picture)
{
    // Takes shared ownership of the picture; with a null picture, only the back colour and the
    // frame are drawn.
    picture_ = std::move(picture);
    Refresh();
}

void UImageBox::SetClickHandler(std::function<void()> handler)
{
    View().click = std::move(handler);
}

void UImageBox::SetDblClickHandler(std::function<void()> handler)
{
    View().dblClick = std::move(handler);
}

void UImageBox::SetMouseDownHandler(MouseHandler handler)
{
    View().mouseDown = std::move(handler);
}

void UImageBox::SetMouseMoveHandler(MouseHandler handler)
{
    View().mouseMove = std::move(handler);
}

void UImageBox::SetMouseUpHandler(MouseHandler handler)
{
    View().mouseUp = std::move(handler);
}
