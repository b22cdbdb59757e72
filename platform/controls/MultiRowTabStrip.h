#pragma once
// A tab strip whose tabs all have one fixed width and stack in rows at its top: as many
// side by side as the width holds, so tabs as wide as the strip's inside take a row each.
// The area below the tabs, inside the strip's border, is the client area where the
// selected tab's page lies. A mouse press or the program selects a tab, never the
// keyboard, and the before-select handler may refuse it.
#include "platform/controls/PlacedControl.h"

#include <QPointer>

#include <functional>
#include <string>

class Frame;

class MultiRowTabStrip final : public PlacedControl {
public:
    explicit MultiRowTabStrip(Frame& parent);
    // The tabs stay with the parent frame; they call no handler of this object any more.
    ~MultiRowTabStrip() override;

    // The captions' font, by its Windows name.
    void SetFont(const std::string& name, double points, bool bold);
    // The width a tab needs to show the caption whole, in the captions' font, or most when
    // it needs more: a tab narrower than its caption shows it cut with an ellipsis.
    int CaptionWidth(const std::string& caption, int most) const;

    // Tabs are numbered from 1.
    int Count() const;
    void Add(const std::string& key, const std::string& caption);
    void Clear();
    const std::string& Key(int index) const;
    const std::string& Caption(int index) const;
    // A tab's rectangle, in the strip's pixels.
    PixelRect TabRect(int index) const;
    // The width of every tab; 0 (the start) makes them as wide as the client area.
    int TabFixedWidth() const;
    void SetTabFixedWidth(int width);
    // The area below the tabs inside the border, in the strip's pixels.
    PixelRect ClientRect() const;

    // The selected tab, 0 when none.
    int SelectedIndex() const;
    // Selects the tab as a click does: the before-select handler may refuse it, and the
    // select handler hears of it also when it was selected already.
    void Select(int index);
    bool Highlighted(int index) const;
    void SetHighlighted(int index, bool highlighted);

    // A mouse button went down on the strip, at a point of the strip; before any selection.
    void SetPressHandler(std::function<void(int x, int y)> handler);
    // A tab is about to be selected: false refuses it.
    void SetBeforeSelectHandler(std::function<bool()> handler);
    void SetSelectHandler(std::function<void()> handler);

private:
    class Bar;

    explicit MultiRowTabStrip(Bar* bar);

    QPointer<Bar> bar_;
};
