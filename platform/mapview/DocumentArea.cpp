/*
 * Shows a map view's widget as the one child of a scroll area that it owns, and carries out the
 * Scroller steps on that area's scroll bars. Hold reparents the view's widget into the area and
 * the destructor takes it back out, so the area never deletes a view. ShowDocument switches the
 * child and the bars together, and positions are read straight from the bars.
 */
#include "platform/mapview/DocumentArea.h"

#include "platform/mapview/MapView.h"

#include <QScrollArea>
#include <QScrollBar>

DocumentArea::DocumentArea() : area_(std::make_unique<QScrollArea>())
{
    area_->setFrameShape(QFrame::NoFrame);
    // The child keeps the size it is given, the map's, not the viewport's, so the bars appear when
    // the map is larger.
    area_->setWidgetResizable(false);
    area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

DocumentArea::~DocumentArea()
{
    // The child belongs to its view: the area gives it back rather than deleting it.
    area_->takeWidget();
}

QWidget* DocumentArea::Widget() const
{
    return area_.get();
}

void DocumentArea::Hold(MapView& view)
{
    const bool visible = view.Visible();
    // setWidget would delete a child already there, so the previous view is taken out first;
    // reparenting also hides a widget, hence the visibility read before and restored after.
    area_->takeWidget();
    area_->setWidget(view.Widget());
    view.SetVisible(visible);
}

void DocumentArea::ShowDocument(bool shown)
{
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    area_->setHorizontalScrollBarPolicy(policy);
    area_->setVerticalScrollBarPolicy(policy);
    if (QWidget* child = area_->widget()) {
        child->setVisible(shown);
    }
}

void DocumentArea::Scroll(ScrollBarAxis axis, ScrollStep step)
{
    QScrollBar* bar = axis == ScrollBarAxis::Horizontal ? area_->horizontalScrollBar() : area_->verticalScrollBar();
    // triggerAction uses the bar's own single and page steps and keeps the value within its range.
    switch (step) {
    case ScrollStep::LineBack: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case ScrollStep::LineForward: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case ScrollStep::PageBack: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case ScrollStep::PageForward: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    }
}

void DocumentArea::ScrollToOrigin()
{
    area_->horizontalScrollBar()->setValue(0);
    area_->verticalScrollBar()->setValue(0);
}

int DocumentArea::HorizontalPosition() const
{
    return area_->horizontalScrollBar()->value();
}

int DocumentArea::VerticalPosition() const
{
    return area_->verticalScrollBar()->value();
}
