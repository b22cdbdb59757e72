#include "modules/CNewGamePicture.h"

#include "modules/CResFileMgr.h"

#include <exception>

std::shared_ptr<Picture> CNewGamePicture::Get(CResFileMgr* moduleFile, const std::string& member) const
{
    if (!picture_ && moduleFile == nullptr) {
        return std::make_shared<Picture>();
    }
    if (!picture_) {
        try {
            // The New Game list shows it at the size of the list's first picture.
            picture_ = moduleFile->UnpackImage(member, PictureUse::Shown(0, 0));
        } catch (const std::exception&) {
            picture_ = std::make_shared<Picture>();
        }
    }
    return picture_;
}
