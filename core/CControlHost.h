#pragma once
// The hidden host of the controls that services need without being windows themselves:
// "tmrAlarm" (the clock's timer), "dlgCommon" (the file dialog service), "ilstArray"
// (the image-list array), "picDragDrop" (the drag source picture) and "picImageBuffer"
// (the off-screen picture buffer).
#include "platform/runtime/Control.h"
#include "platform/runtime/RuntimeError.h"

#include <map>
#include <memory>
#include <string>

class CControlHost {
public:
    CControlHost();

    // The same control object on every call; an unknown name raises error 730.
    std::shared_ptr<Control> GetControl(const std::string& name) const;

    template <class T>
    std::shared_ptr<T> GetControlAs(const std::string& name) const
    {
        auto control = std::dynamic_pointer_cast<T>(GetControl(name));
        if (!control) {
            throw RuntimeError(Errors::TypeMismatch, "CControlHost.GetControl", name);
        }
        return control;
    }

private:
    std::map<std::string, std::shared_ptr<Control>> controls_;
};
