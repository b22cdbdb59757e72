#pragma once
// The map tabs along the bottom of the main window: one tab per map of the active map
// group, newest first, keyed by the map's id. A click that lands strictly inside a tab
// makes its map the group's active map and tells the rest of the program; a map switch made
// elsewhere moves the selection to the matching tab. Nothing else selects a tab: not the
// keyboard, not the wheel, not the strip's own changes.
#include "model/CEventSource.h"
#include "platform/controls/TabStrip.h"

#include <functional>
#include <string>

class CMapGroup;

class CMapTabs {
public:
    struct Owner {
        CEventSource source;                 // the main window, as the broadcasts' source
        std::function<void()> updateCaption; // the main window's caption
        std::function<int()> palletWidth;    // pixels beside the strip, under the palette
        std::function<bool()> minimised;     // the main window is minimised
        std::function<void()> pressed;       // any press in the strip, before it selects
    };

    explicit CMapTabs(Owner owner);
    CMapTabs(const CMapTabs&) = delete;
    CMapTabs& operator=(const CMapTabs&) = delete;

    // Refills the strip from the active map group and selects the active map's tab.
    void Rebuild();
    // Sizes the container to the tabs and places the strip beside the palette.
    void Arrange();
    // Highlights the selected tab and no other.
    void Highlight();
    // Shows the container, arranged, unless it shows already.
    void ShowStrip();
    // Hides the container and removes every tab.
    void HideStrip();

    // The game events that concern the tabs.
    void MapAdded();
    void MapDeleted(const std::string& mapId);
    void MapEdited(const std::string& mapId);
    void MapSwitched(const std::string& newMapId);

    TabStrip& Strip() { return strip_; }
    const std::string& CurrentTabKey() const { return currentTabKey_; }
    bool TabSelectAllowed() const { return tabSelectAllowed_; }

private:
    void Pressed(const TabStrip::Press& press);
    void Selected();
    static std::shared_ptr<CMapGroup> ActiveGroup();

    Owner owner_;
    TabStrip strip_;
    std::string currentTabKey_;
    bool tabSelectAllowed_ = false;
    bool arranging_ = false;
};
