#pragma once
// A list of items shown as large icons over their texts, arranged from the top left, one
// item selected at a time. Each item has a key, a text and the icon of the same key in an
// image list. The list reports presses and double clicks with the key of the item under
// the pointer ("" over empty space); pressing empty space leaves no item selected.
#include "platform/controls/DialogControl.h"

#include <functional>
#include <string>

class ImageList;
class QWidget;

class ListView final : public DialogControl {
public:
    // The list's widget is made a child of the parent, which owns it.
    explicit ListView(QWidget* parent);

    void Clear();
    // Appends an item with the picture that the image list holds under the key, drawn at
    // the list's image size; an item whose key the list lacks shows no icon.
    void AddItem(const std::string& key, const std::string& text, const ImageList& icons);
    int Count() const;
    std::string Key(int index) const;
    // The selected item's key, "" when none is selected.
    std::string SelectedKey() const;
    // Selects the item of the key and shows it; an unknown key selects nothing.
    void Select(const std::string& key);

    // A mouse button went down on the list, after the list selected what it lies over.
    void SetPressHandler(std::function<void(const std::string& key)> handler);
    void SetDoubleClickHandler(std::function<void(const std::string& key)> handler);

private:
    class ItemWidget;

    explicit ListView(ItemWidget* widget);

    ItemWidget* list_;
};
