#include "core/CControlHost.h"

#include "platform/DialogServices.h"
#include "platform/ImageListArray.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"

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
        throw RuntimeError(Errors::ControlNotFound, "CControlHost.GetControl", name);
    }
    return found->second;
}
