#pragma once
// One image list borrowed from the pool for as long as the loan lives, set up for a
// module's pictures: an activation that fails half-way gives back every list it took, and
// only a kept loan outlives its scope.
#include <cstdint>
#include <memory>
#include <optional>

class CImageListMgr;
class ImageList;

class CImageListLoan {
public:
    // A fresh list of images width x height whose pixels of the mask colour are
    // transparent; a side of 0 takes the first picture's, up to largestSide when given. Sizes
    // come from module files: a side beyond the list's limits raises (error 380) and gives the
    // list back.
    CImageListLoan(std::shared_ptr<CImageListMgr> pool, std::int32_t maskColor, std::int32_t width, std::int32_t height,
                   std::optional<std::int32_t> largestSide = std::nullopt);
    ~CImageListLoan();
    CImageListLoan(const CImageListLoan&) = delete;
    CImageListLoan& operator=(const CImageListLoan&) = delete;

    ImageList& List() const { return *list_; }
    // Ends the loan's care: the caller gives the list back to the pool itself.
    std::shared_ptr<ImageList> Keep();

private:
    void GiveBack() noexcept;

    std::shared_ptr<CImageListMgr> pool_;
    std::shared_ptr<ImageList> list_;
    bool kept_ = false;
};
