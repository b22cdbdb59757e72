#include "modules/CImageListLoan.h"

#include "modules/CImageListMgr.h"
#include "platform/pictures/ImageList.h"

CImageListLoan::CImageListLoan(std::shared_ptr<CImageListMgr> pool, std::int32_t maskColor, std::int32_t width,
                               std::int32_t height, std::optional<std::int32_t> largestSide)
    : pool_(std::move(pool)), list_(pool_->GetImageList())
{
    try {
        list_->SetMaskColor(maskColor);
        list_->SetImageHeight(height);
        list_->SetImageWidth(width);
        if (largestSide) {
            list_->SetLargestFirstSide(*largestSide);
        }
        list_->SetUseMaskColor(true);
    } catch (...) {
        GiveBack(); // the destructor of a half-made loan does not run
        throw;
    }
}

CImageListLoan::~CImageListLoan()
{
    if (!kept_) {
        GiveBack();
    }
}

std::shared_ptr<ImageList> CImageListLoan::Keep()
{
    kept_ = true;
    return list_;
}

void CImageListLoan::GiveBack() noexcept
{
    try {
        pool_->ReleaseImageList(list_);
    } catch (...) {
        // A list this loan took is always in use; nothing is left to undo.
    }
}
