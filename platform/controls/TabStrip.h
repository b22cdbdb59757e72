#pragma once
// A strip of tabs, each with a key and a caption, inside a container of its own that the
// frame lays along its bottom edge; the strip's place inside the container is the caller's
// to set. The tabs run in one row, each as wide as its caption; when they do not fit, scroll
// buttons at the right end move them, and a selected tab is scrolled into view. Filling the
// strip costs time linear in its tabs, so that it holds every map a group can have.
// Only a mouse press on a tab or the program selects a tab: the keyboard and the wheel do
// not, and before any selection the caller may refuse it. A selection is reported also when
// it lands on the tab selected already. The strip's own changes (a tab added before the
// selected one, the selected one removed, which selects a neighbour) report nothing.
#include <functional>
#include <memory>
#include <string>

class QWidget;

class TabStrip {
public:
    // A tab's rectangle in the strip's own pixels.
    struct Rect {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    TabStrip();
    ~TabStrip();
    TabStrip(const TabStrip&) = delete;
    TabStrip& operator=(const TabStrip&) = delete;

    // Tabs, 1-based.
    int Count() const;
    // Inserts so that the tab ends at the position; Count + 1 appends.
    void Insert(int position, const std::string& key, const std::string& caption);
    // Removes the tab with the key; false when there is none.
    bool Remove(const std::string& key);
    void Clear();
    // The position of the tab with the key, 0 when none.
    int PositionOf(const std::string& key) const;
    std::string KeyAt(int position) const;
    std::string Caption(const std::string& key) const;
    void SetCaption(const std::string& key, const std::string& caption);
    Rect TabRect(int position) const;

    // The selected tab's key, "" when none.
    std::string SelectedKey() const;
    // Selects the tab as a click would: asks the before-selection handler, then tells the
    // selection handler.
    void Select(const std::string& key);
    bool Highlighted(const std::string& key) const;
    void SetHighlighted(const std::string& key, bool highlighted);
    // No tab is highlighted any more.
    void ClearHighlights();

    // The container, in pixels. A frame that takes it over owns it from then on.
    QWidget* Container() const;
    // The strip itself, inside the container.
    QWidget* Widget() const;
    int ContainerHeight() const;
    void SetContainerHeight(int height);
    int ContainerWidth() const;
    bool ContainerVisible() const;
    void SetContainerVisible(bool visible);
    // The strip's place inside the container.
    void PlaceStrip(const Rect& place);
    Rect StripPlace() const;

    // A mouse button that went down on the strip: its point in the strip's pixels and the
    // tab under it, the one a left press then selects (its position, 0 when none).
    struct Press {
        int x = 0;
        int y = 0;
        int tab = 0;
    };
    void SetPressHandler(std::function<void(const Press& press)> handler);
    // A tab is about to be selected: false refuses it.
    void SetBeforeSelectHandler(std::function<bool()> handler);
    void SetSelectHandler(std::function<void()> handler);
    void SetContainerResizeHandler(std::function<void()> handler);

private:
    class Bar;
    struct Parts;

    Bar& Strip() const;

    std::unique_ptr<Parts> parts_;
};
