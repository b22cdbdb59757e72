// The document area scrolls the board by its scroll bars' own line and page steps.
#include "platform/mapview/DocumentArea.h"
#include "platform/mapview/MapView.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <vector>

TEST(DocumentAreaTest, StepsMoveTheScrollBarsByTheirLineAndPageSteps)
{
    MapView view;
    // The board is far larger than the 400 x 300 window, so both scroll bars have room to move.
    view.SetSize(3000, 2000);
    view.SetVisible(true);
    DocumentArea area;
    area.Hold(view);
    area.Widget()->resize(400, 300);
    area.Widget()->show();
    // The area's widget is a QScrollArea, and the steps are read from its own bars rather than
    // assumed.
    auto* scroll = static_cast<QScrollArea*>(area.Widget());
    const int line = scroll->verticalScrollBar()->singleStep();
    const int page = scroll->verticalScrollBar()->pageStep();
    ASSERT_GT(line, 0);
    ASSERT_GT(page, line);

    struct Row {
        ScrollBarAxis axis;
        ScrollStep step;
        int horizontal;
        int vertical;
    };
    // The rows apply in order, each from where the one before left off. A line, then a page, then
    // back a line leaves exactly page. Back a page reaches 0, and another line back stays at 0.
    const std::vector<Row> rows = {
        {ScrollBarAxis::Vertical, ScrollStep::LineForward, 0, line},
        {ScrollBarAxis::Vertical, ScrollStep::PageForward, 0, line + page},
        {ScrollBarAxis::Vertical, ScrollStep::LineBack, 0, page},
        {ScrollBarAxis::Vertical, ScrollStep::PageBack, 0, 0},
        {ScrollBarAxis::Vertical, ScrollStep::LineBack, 0, 0},
        {ScrollBarAxis::Horizontal, ScrollStep::PageForward, scroll->horizontalScrollBar()->pageStep(), 0},
        {ScrollBarAxis::Horizontal, ScrollStep::LineBack,
         scroll->horizontalScrollBar()->pageStep() - scroll->horizontalScrollBar()->singleStep(), 0},
    };
    for (const Row& row : rows) {
        area.Scroll(row.axis, row.step);
        // The row's index is printed on failure.
        EXPECT_EQ(area.HorizontalPosition(), row.horizontal) << (&row - rows.data());
        EXPECT_EQ(area.VerticalPosition(), row.vertical) << (&row - rows.data());
    }
    // The view's widget is moved opposite to the scroll position. Only the horizontal bar was left
    // away from 0.
    EXPECT_EQ(view.Widget()->pos(), QPoint(-area.HorizontalPosition(), 0));
    area.Scroll(ScrollBarAxis::Vertical, ScrollStep::PageForward);
    // ScrollToOrigin also undoes the vertical page step just made.
    area.ScrollToOrigin();
    EXPECT_EQ(view.Widget()->pos(), QPoint(0, 0));
    EXPECT_EQ(area.VerticalPosition(), 0);
}

TEST(DocumentAreaTest, TheViewOutlivingTheAreaKeepsItsWidget)
{
    MapView view;
    {
        DocumentArea area;
        area.Hold(view);
    }
    // Destroying the area first detaches the view's widget instead of deleting it, so the view
    // keeps a widget with no parent.
    EXPECT_EQ(view.Widget()->parentWidget(), nullptr);
}
