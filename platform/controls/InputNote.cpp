/*
 * The note is a tool-tip window, styled like Qt's tool tips, that a single-shot timer hides. The
 * object is the box's child and filters the box's events, so the box losing the focus, hiding or
 * moving hides the note. Show sizes the note, places it below or above the box according to
 * Covers, and beeps.
 */
#include "platform/controls/InputNote.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

// Parented to the box, the label goes with it, though as a Qt::ToolTip it floats as a window of
// its own.
InputNote::InputNote(QWidget& box) : QObject(&box), box_(box), label_(new QLabel(&box, Qt::ToolTip))
{
    label_->setPalette(QToolTip::palette());
    label_->setFont(QToolTip::font());
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setMargin(2);
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { Hide(); });
    box.installEventFilter(this);
}

void InputNote::Show(const std::string& text, int x)
{
    label_->setText(QString::fromStdString(text));
    // As wide as the box, and no narrower than a few words, so that a long list wraps; no
    // wider, where it can, so that over the box or under it the note leaves its neighbours be.
    label_->setFixedWidth(std::max(box_.width(), label_->fontMetrics().averageCharWidth() * 20));
    label_->adjustSize();
    // x = 50 on a box 200 wide with a note 180 wide gives 20, so the note stays over the box.
    const int left = std::clamp(x, 0, std::max(0, box_.width() - label_->width()));
    const QRect below(box_.mapToGlobal(QPoint(left, box_.height())), label_->size());
    const QRect above(box_.mapToGlobal(QPoint(left, -label_->height())), label_->size());
    label_->move((Covers(below) && !Covers(above) ? above : below).topLeft());
    label_->show();
    label_->raise();
    timer_.start();
    QApplication::beep();
}

bool InputNote::Covers(const QRect& place) const
{
    const QScreen* screen = box_.screen();
    if (screen != nullptr && !screen->geometry().contains(place)) {
        return true;
    }
    for (const QWidget* other : box_.window()->findChildren<QWidget*>()) {
        // Only visible controls that take the focus count; the box's own children and the note
        // itself do not.
        if (other != &box_ && other != label_ && !box_.isAncestorOf(other) && other->isVisible() &&
            other->focusPolicy() != Qt::NoFocus &&
            QRect(other->mapToGlobal(QPoint(0, 0)), other->size()).intersects(place)) {
            return true;
        }
    }
    return false;
}

void InputNote::Hide()
{
    timer_.stop();
    label_->hide();
}

std::string InputNote::Shown() const
{
    return label_->isVisible() ? label_->text().toStdString() : std::string();
}

bool InputNote::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut || type == QEvent::Hide || type == QEvent::Move) {
        Hide();
    }
    return QObject::eventFilter(watched, event);
}
