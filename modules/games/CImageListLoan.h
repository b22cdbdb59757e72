#pragma once
// One image list borrowed from the pool for as long as the loan lives: an activation that
// fails half-way gives back every list it took, and only a kept loan outlives its scope.
#include <memory>

class CImageListMgr;
class ImageList;

class CImageListLoan {
public:
    explicit CImageListLoan(std::shared_ptr<CImageListMgr> pool);
    ~CImageListLoan();
    CImageListLoan(const CImageListLoan&) = delete;
    CImageListLoan& operator=(const CImageListLoan&) = delete;

    ImageList& List() const { return *list_; }
    // Ends the loan's care: the caller gives the list back to the pool itself.
    std::shared_ptr<ImageList> Keep();

private:
    std::shared_ptr<CImageListMgr> pool_;
    std::shared_ptr<ImageList> list_;
    bool kept_ = false;
};
