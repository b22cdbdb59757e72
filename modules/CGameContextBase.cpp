/*
 * Holds the parts of an active module and gives them back. BecomeActive stores what an activation
 * built, taking the three image lists out of their loans so that they outlive them. Deactivate
 * returns those lists to the application's pool and drops the rest, leaving customActions_ in
 * place. MapWidth and MapHeight convert the picture's himetric size to pixels and report -1 when
 * no picture is held.
 */
#include "modules/CGameContextBase.h"

#include "core/MMain.h"
#include "modules/CImageListLoan.h"
#include "modules/CImageListMgr.h"
#include "platform/files/ReadOnlyFile.h"
#include "platform/pictures/Picture.h"

void CGameContextBase::BecomeActive(std::shared_ptr<const ReadOnlyFile> moduleFile, CImageListLoan& pallet,
                                    CImageListLoan& unit, CImageListLoan& drag, std::shared_ptr<::Picture> map,
                                    std::shared_ptr<CVector<IToken>> tokens,
                                    std::shared_ptr<CVector<IActionTool>> actions)
{
    moduleFile_ = std::move(moduleFile);
    palletImgLst_ = pallet.Keep();
    unitImgLst_ = unit.Keep();
    dragImgLst_ = drag.Keep();
    mapPicture_ = std::move(map);
    tokens_ = std::move(tokens);
    customActions_ = std::move(actions);
    customTools_ = std::make_shared<CVector<IActionTool>>();
}

void CGameContextBase::Deactivate()
{
    const auto pool = GetApp()->ImageListMgr();
    // Only lists still held go back to the pool, and each is reset after release, so a second
    // Deactivate releases nothing twice.
    for (auto* list : {&palletImgLst_, &unitImgLst_, &dragImgLst_}) {
        if (*list) {
            pool->ReleaseImageList(*list);
            list->reset();
        }
    }
    mapPicture_.reset();
    tokens_.reset();
    customTools_.reset();
    moduleFile_.reset();
}

std::int32_t CGameContextBase::MapWidth() const
{
    return mapPicture_ ? Picture::HimetricToPixels(mapPicture_->HimetricWidth()) : -1;
}

std::int32_t CGameContextBase::MapHeight() const
{
    return mapPicture_ ? Picture::HimetricToPixels(mapPicture_->HimetricHeight()) : -1;
}
