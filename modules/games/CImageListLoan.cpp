#include "modules/games/CImageListLoan.h"

#include "modules/CImageListMgr.h"

CImageListLoan::CImageListLoan(std::shared_ptr<CImageListMgr> pool)
    : pool_(std::move(pool)), list_(pool_->GetImageList())
{
}

CImageListLoan::~CImageListLoan()
{
    if (!kept_) {
        try {
            pool_->ReleaseImageList(list_);
        } catch (...) {
            // A list this loan took is always in use; nothing is left to undo.
        }
    }
}

std::shared_ptr<ImageList> CImageListLoan::Keep()
{
    kept_ = true;
    return list_;
}
