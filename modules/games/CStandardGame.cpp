/*
 * Gives a standard game its icon, its loading text and its disposal, from its module definition
 * and resource file.
 */
#include "modules/games/CStandardGame.h"

#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"

#include <exception>

std::shared_ptr<::Picture> CStandardGame::Picture() const
{
    if (!picture_) {
        try {
            picture_ = ResourceFile()->UnpackImage(Definition()->GameIconFile());
        } catch (const std::exception&) {
            // A failed unpack caches an empty picture, so the unpacking is not tried again.
            picture_ = std::make_shared<::Picture>();
        }
    }
    return picture_;
}

void CStandardGame::Dispose()
{
    ReleaseResourceFile();
    ReleaseDefinition();
}

std::string CStandardGame::ActivationText() const
{
    return "Loading the '" + Definition()->Title() + "' Module...";
}
