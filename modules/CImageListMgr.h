#pragma once
// The pool of image lists: lends elements of the hidden form's "ilstArray" control array
// to the active module and the New Game dialog and takes them back. Freed element
// indexes are lent again first, lowest first.
#include "core/CVector.h"
#include "platform/pictures/ImageList.h"

#include <memory>

class CControlHost;
class ImageListArray;

class CImageListMgr {
public:
    explicit CImageListMgr(std::shared_ptr<const CControlHost> controls);

    // A fresh, empty list at the lowest free element index (from 1). The caller sets its
    // sizes and mask colour before adding images.
    std::shared_ptr<ImageList> GetImageList();
    // Takes back a lent list: clears its images and unloads its element. A list that is
    // not lent raises the list's "Not Found" error before anything is unloaded.
    void ReleaseImageList(const std::shared_ptr<ImageList>& imageList);

private:
    std::shared_ptr<const CControlHost> controls_;
    std::shared_ptr<ImageListArray> array_;
    // The lent lists in ascending order of their element index.
    CVector<ImageList> inUse_;
};
