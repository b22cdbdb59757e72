#pragma once
// The main window as the owner of the windows shown over it; no owner before the window
// holder exists or after the root is gone.
#include "platform/windows/WindowHandle.h"

WindowHandle MainWindowHandle();
