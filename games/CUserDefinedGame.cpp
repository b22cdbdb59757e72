/*
 * User-defined module: every such module shows the same built-in resource picture, which is loaded
 * on the first call and then kept in picture_.
 */
#include "games/CUserDefinedGame.h"

#include "modules/CModuleDefinition.h"
#include "platform/pictures/Picture.h"

namespace {

constexpr int kUserModulePicture = 101;

} // namespace

std::shared_ptr<::Picture> CUserDefinedGame::Picture() const
{
    if (!picture_) {
        picture_ = ::Picture::FromResource(kUserModulePicture);
    }
    return picture_;
}

std::string CUserDefinedGame::ActivationText() const
{
    return "Loading the Custom Module '" + Definition()->Title() + "'...";
}
