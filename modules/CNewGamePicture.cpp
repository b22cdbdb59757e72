/*
 * Gets a module's New Game picture on demand: the first call that has the module file reads the
 * member and keeps it, or keeps an empty picture when it cannot; later calls return the kept
 * picture.
 */
#include "modules/CNewGamePicture.h"

#include "model/CModelTrace.h"
#include "modules/CResFileMgr.h"

#include <exception>

std::shared_ptr<Picture> CNewGamePicture::Get(CResFileMgr* moduleFile, const std::string& member,
                                              const CTokenPictures::LossReport& lost) const
{
    // With nothing kept and no module file, a new empty picture is returned and nothing is kept,
    // so a later call with the file can still read the member.
    if (!picture_ && moduleFile == nullptr) {
        return std::make_shared<Picture>();
    }
    if (!picture_) {
        try {
            // The New Game list shows it at the size of the list's first picture.
            picture_ = moduleFile->UnpackImage(member, PictureUse::Shown(0, 0));
        } catch (const std::exception& error) {
            // The empty picture is kept too, so a member that failed is neither read nor reported
            // again.
            picture_ = std::make_shared<Picture>();
            CModelTrace::Note("Get", "CNewGamePicture", {"Picture Lost: " + member, error.what()});
            if (lost && !member.empty()) {
                lost(member, PictureLoss::Of(std::current_exception()));
            }
        }
    }
    return picture_;
}
