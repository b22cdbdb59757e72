#pragma once
// The control array of image lists on the hidden form: element 0 exists from the start,
// further elements are loaded and unloaded at run time by their index.
#include "platform/pictures/ImageList.h"
#include "platform/runtime/Control.h"

#include <map>
#include <memory>

class ImageListArray final : public Control {
public:
    ImageListArray();

    // Loads a new empty image list at the index; raises when that element is loaded.
    std::shared_ptr<ImageList> Load(int index);
    // Unloads the element; raises for element 0 and for an index that is not loaded.
    void Unload(int index);
    // The loaded element at the index; raises when there is none.
    std::shared_ptr<ImageList> Item(int index) const;
    bool IsLoaded(int index) const { return lists_.count(index) != 0; }
    int Count() const { return static_cast<int>(lists_.size()); }

private:
    std::map<int, std::shared_ptr<ImageList>> lists_;
};
