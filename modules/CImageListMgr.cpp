/*
 * Lends image lists from the control's array and keeps the lent ones in inUse_, ordered by index,
 * so that walking inUse_ finds the lowest free index.
 */
#include "modules/CImageListMgr.h"

#include "core/CControlHost.h"
#include "platform/pictures/ImageListArray.h"

CImageListMgr::CImageListMgr(std::shared_ptr<const CControlHost> controls) : controls_(std::move(controls))
{
}

std::shared_ptr<ImageList> CImageListMgr::GetImageList()
{
    if (!array_) {
        array_ = controls_->GetControlAs<ImageListArray>("ilstArray");
    }
    // The first position k whose list is not element k is the lowest free index.
    for (int k = 1; k <= inUse_.Count(); ++k) {
        // With lists 1, 2 and 4 lent, position 3 holds list 4, so list 3 is loaded and inserted
        // there.
        if (inUse_.Item(k)->Index() != k) {
            auto list = array_->Load(k);
            inUse_.InsertItem(list, k);
            return list;
        }
    }
    auto list = array_->Load(inUse_.Count() + 1);
    inUse_.AddItem(list);
    return list;
}

void CImageListMgr::ReleaseImageList(const std::shared_ptr<ImageList>& imageList)
{
    inUse_.RemoveItem(imageList);
    const int index = imageList->Index();
    imageList->Clear();
    array_->Unload(index);
}
