#include "ui/CMapTabs.h"

#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"

#include <utility>

namespace {

constexpr int kTabMargin = 5; // pixels of the container below the tabs

} // namespace

CMapTabs::CMapTabs(Owner owner) : owner_(std::move(owner))
{
    strip_.SetContainerVisible(false);
    strip_.SetPressHandler([this](const TabStrip::Press& press) { Pressed(press); });
    strip_.SetBeforeSelectHandler([this] { return tabSelectAllowed_; });
    strip_.SetSelectHandler([this] { Selected(); });
    strip_.SetContainerResizeHandler([this] {
        if (!owner_.minimised()) {
            Arrange();
        }
    });
}

std::shared_ptr<CMapGroup> CMapTabs::ActiveGroup()
{
    const auto game = GetApp()->Game();
    return game ? game->ActiveMapGroup() : nullptr;
}

void CMapTabs::Rebuild()
{
    strip_.Clear();
    const auto group = ActiveGroup();
    if (!group) {
        return;
    }
    const CVector<CMap>& maps = group->Maps();
    for (int position = maps.Count(); position >= 1; --position) {
        const auto map = maps.Item(position);
        strip_.Insert(strip_.Count() + 1, map->Id(), map->Name());
    }
    Arrange();
    currentTabKey_.clear();
    tabSelectAllowed_ = true;
    if (const auto active = group->ActiveMap()) {
        strip_.Select(active->Id());
    }
}

void CMapTabs::Arrange()
{
    if (arranging_) {
        return; // the container's own resize, caused by the height set here
    }
    arranging_ = true;
    if (strip_.Count() > 0) {
        const int height = strip_.TabRect(1).height + kTabMargin;
        if (strip_.ContainerHeight() != height) {
            strip_.SetContainerHeight(height);
        }
    }
    const int pallet = owner_.palletWidth();
    strip_.PlaceStrip({pallet, 0, strip_.ContainerWidth() - pallet, strip_.ContainerHeight()});
    arranging_ = false;
}

void CMapTabs::Highlight()
{
    strip_.ClearHighlights();
    if (const std::string selected = strip_.SelectedKey(); !selected.empty()) {
        strip_.SetHighlighted(selected, true);
    }
}

void CMapTabs::ShowStrip()
{
    if (!strip_.ContainerVisible()) {
        Arrange();
        strip_.SetContainerVisible(true);
    }
}

void CMapTabs::HideStrip()
{
    strip_.SetContainerVisible(false);
    strip_.Clear();
}

void CMapTabs::MapAdded()
{
    const auto group = ActiveGroup();
    if (!group || group->Maps().Count() == 0) {
        return;
    }
    // Maps are always added at the end of their group; the event's id is not needed.
    const auto map = group->Maps().Item(group->Maps().Count());
    strip_.Insert(1, map->Id(), map->Name());
}

void CMapTabs::MapDeleted(const std::string& mapId)
{
    strip_.Remove(mapId);
}

void CMapTabs::MapEdited(const std::string& mapId)
{
    const auto group = ActiveGroup();
    const auto map = group ? group->MapById(mapId) : nullptr;
    if (!map) {
        return; // a map of another group has no tab
    }
    if (strip_.Caption(mapId) != map->Name()) {
        strip_.SetCaption(mapId, map->Name());
    }
    owner_.updateCaption();
    Highlight();
}

void CMapTabs::MapSwitched(const std::string& newMapId)
{
    tabSelectAllowed_ = true;
    strip_.Select(newMapId);
}

void CMapTabs::Pressed(const TabStrip::Press& press)
{
    if (owner_.pressed) {
        owner_.pressed();
    }
    // Strictly inside the tab the strip found: a press on its border line does not count.
    // Each press decides for itself, so that a click on the selected tab, which selects
    // nothing, leaves no permission behind for the next press.
    tabSelectAllowed_ = false;
    if (press.tab > 0) {
        const TabStrip::Rect tab = strip_.TabRect(press.tab);
        tabSelectAllowed_ =
            press.x > tab.left && press.x < tab.left + tab.width && press.y > tab.top && press.y < tab.top + tab.height;
    }
}

void CMapTabs::Selected()
{
    const std::string key = strip_.SelectedKey();
    if (key == currentTabKey_ || !tabSelectAllowed_) {
        return;
    }
    if (const auto group = ActiveGroup()) {
        if (const auto map = group->MapById(key)) {
            try {
                group->SwitchTo(map);
            } catch (...) {
                // The group and the board stay on their map: so does the strip.
                tabSelectAllowed_ = true;
                strip_.Select(currentTabKey_);
                tabSelectAllowed_ = false;
                throw;
            }
        }
    }
    const std::string oldKey = std::exchange(currentTabKey_, key);
    owner_.updateCaption();
    Highlight();
    tabSelectAllowed_ = false;
    GetApp()->EventMgr()->NotifyOfMapSwitch(oldKey, key, owner_.source);
}
