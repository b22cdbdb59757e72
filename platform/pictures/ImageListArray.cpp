/*
 * Holds the image lists of the control array in a map ordered by element index. The constructor
 * puts element 0 in place, Load and Unload add and remove the others, and each lookup or change
 * raises a runtime error on an index that is taken or missing.
 */
#include "platform/pictures/ImageListArray.h"

#include "platform/runtime/RuntimeError.h"

ImageListArray::ImageListArray()
{
    lists_.emplace(0, std::make_shared<ImageList>());
}

std::shared_ptr<ImageList> ImageListArray::Load(int index)
{
    // A negative index is refused with the same error as one already loaded.
    if (index < 0 || IsLoaded(index)) {
        throw RuntimeError(Errors::ObjectAlreadyLoaded, "ImageListArray.Load");
    }
    // The list is made with its own index, so its Index reports where it sits.
    auto list = std::make_shared<ImageList>(index);
    lists_.emplace(index, list);
    return list;
}

void ImageListArray::Unload(int index)
{
    if (index == 0) {
        throw RuntimeError(Errors::DesignTimeControl, "ImageListArray.Unload");
    }
    // erase gives the number removed, 0 when the index was not loaded.
    if (lists_.erase(index) == 0) {
        throw RuntimeError(Errors::ControlArrayElementMissing, "ImageListArray.Unload");
    }
}

std::shared_ptr<ImageList> ImageListArray::Item(int index) const
{
    const auto found = lists_.find(index);
    if (found == lists_.end()) {
        throw RuntimeError(Errors::ControlArrayElementMissing, "ImageListArray.Item");
    }
    return found->second;
}
