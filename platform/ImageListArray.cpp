/*
 * Keeps the image lists of a control array by element index, each held by shared pointer. Element
 * 0 exists from construction and cannot be unloaded.
 */
#include "platform/ImageListArray.h"

#include "platform/RuntimeError.h"

ImageListArray::ImageListArray()
{
    lists_.emplace(0, std::make_shared<ImageList>());
}

std::shared_ptr<ImageList> ImageListArray::Load(int index)
{
    // Index 0 is loaded from the start, so Load(0) raises 360, as does any negative index.
    if (index < 0 || IsLoaded(index)) {
        throw RuntimeError(360, "ImageListArray.Load", "Object already loaded");
    }
    auto list = std::make_shared<ImageList>(index);
    lists_.emplace(index, list);
    return list;
}

void ImageListArray::Unload(int index)
{
    if (index == 0) {
        throw RuntimeError(362, "ImageListArray.Unload", "Can't unload controls created at design time");
    }
    // erase gives the count removed, so 0 means the element was never loaded.
    if (lists_.erase(index) == 0) {
        throw RuntimeError(340, "ImageListArray.Unload", "Control array element does not exist");
    }
}

std::shared_ptr<ImageList> ImageListArray::Item(int index) const
{
    const auto found = lists_.find(index);
    if (found == lists_.end()) {
        throw RuntimeError(340, "ImageListArray.Item", "Control array element does not exist");
    }
    return found->second;
}
