/*
 * Builds each named control once at construction and hands out shared pointers to those same
 * objects, so every service that asks for a name works on one instance.
 */
#include "core/CControlHost.h"

#include "platform/dialogs/DialogServices.h"
#include "platform/pictures/ImageListArray.h"
#include "platform/pictures/PictureBox.h"
#include "platform/runtime/Timer.h"

CControlHost::CControlHost()
{
    auto timer = std::make_shared<Timer>();
    timer->SetInterval(1);
    controls_.emplace("tmrAlarm", std::move(timer));
    controls_.emplace("dlgCommon", DialogServices::Files());
    controls_.emplace("ilstArray", std::make_shared<ImageListArray>());
    controls_.emplace("picDragDrop", std::make_shared<PictureBox>());
    controls_.emplace("picImageBuffer", std::make_shared<PictureBox>());
}

std::shared_ptr<Control> CControlHost::GetControl(const std::string& name) const
{
    const auto found = controls_.find(name);
    if (found == controls_.end()) {
        // The name is attached to the error, so the message shows which control was asked for.
        throw RuntimeError(Errors::ControlNotFound, "CControlHost.GetControl", name);
    }
    return found->second;
}
