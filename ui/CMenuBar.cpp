#include "ui/CMenuBar.h"

#include <initializer_list>

namespace {

// Where an item hangs: the menu's top-level entry, an item of that menu, the entry of a
// submenu, or an item of the last submenu entered.
enum class Place { Top, Item, Submenu, InSubmenu };

struct MenuRow {
    CMenuBar::Menu menu;
    std::initializer_list<Place> places;
};

constexpr Place T = Place::Top;
constexpr Place I = Place::Item;
constexpr Place S = Place::Submenu;
constexpr Place U = Place::InSubmenu;

// File: New Game, Open Game, -, Save Game, Save Game As, -, Exit.
// Action: Undo, Redo, -, two module commands.
// View: Map Text, -, Full Screen, -, the archive with the current group, -, nine older groups.
// Game: Game Properties, -, Add Map, Remove Map, -, Map Properties.
// Tools: Install Module, -, three module tools.
// Help: two link items, -, About.
const MenuRow kMenuTable[] = {
    {CMenuBar::Menu::File, {T, I, I, I, I, I, I, I}},
    {CMenuBar::Menu::Action, {T, I, I, I, I, I}},
    {CMenuBar::Menu::View, {T, I, I, I, I, S, U, U, U, U, U, U, U, U, U, U, U}},
    {CMenuBar::Menu::Game, {T, I, I, I, I, I, I}},
    {CMenuBar::Menu::Tools, {T, I, I, I, I, I}},
    {CMenuBar::Menu::Help, {T, I, I, I, I}},
};

} // namespace

CMenuBar::CMenuBar()
{
    for (const MenuRow& row : kMenuTable) {
        CVector<MenuItem>& items = items_[static_cast<std::size_t>(row.menu)];
        for (std::size_t i = 0; i < row.places.size(); ++i) {
            auto item = std::make_shared<MenuItem>();
            item->SetVisible(false);
            items.AddItem(std::move(item));
        }
    }
}

const CVector<MenuItem>& CMenuBar::Items(Menu menu) const
{
    return items_[static_cast<std::size_t>(menu)];
}

std::vector<MenuNode> CMenuBar::Tree() const
{
    std::vector<MenuNode> bar;
    for (const MenuRow& row : kMenuTable) {
        const CVector<MenuItem>& items = Items(row.menu);
        int position = 1;
        for (const Place place : row.places) {
            MenuNode node{items.Item(position++), {}};
            switch (place) {
            case Place::Top: bar.push_back(std::move(node)); break;
            case Place::Item:
            case Place::Submenu: bar.back().children.push_back(std::move(node)); break;
            case Place::InSubmenu: bar.back().children.back().children.push_back(std::move(node)); break;
            }
        }
    }
    return bar;
}
