#pragma once
// The main window's document area: a scroll area whose one child, the board, lies at (0, 0)
// with no border and the map's size, so that the area's scroll bars scroll the map. Its
// line and page steps are the scroll bars' own.
#include "platform/mapview/Scroller.h"

#include <memory>

class MapView;
class QScrollArea;
class QWidget;

class DocumentArea final : public Scroller {
public:
    DocumentArea();
    ~DocumentArea() override;
    DocumentArea(const DocumentArea&) = delete;
    DocumentArea& operator=(const DocumentArea&) = delete;

    // The area's widget, for the main window's layout.
    QWidget* Widget() const;
    // Holds the view as the area's child; the view stays its owner's.
    void Hold(MapView& view);
    // Shows or hides the child; a hidden child takes the scroll bars with it, since an
    // empty area has nothing to scroll.
    void ShowDocument(bool shown);

    void Scroll(ScrollBarAxis axis, ScrollStep step) override;
    // Scrolls back to the child's top left corner.
    void ScrollToOrigin();
    // The scroll bars' positions, in pixels of the child.
    int HorizontalPosition() const;
    int VerticalPosition() const;

private:
    std::unique_ptr<QScrollArea> area_;
};
