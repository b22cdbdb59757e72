#include "ui/ProgramMessage.h"

#include "core/MMain.h"
#include "platform/DialogServices.h"

MessageBoxResult ShowProgramMessage(const std::string& text, MessageBoxIcon icon, MessageBoxButtons buttons,
                                    int defaultButton)
{
    return DialogServices::Messages()->Show({.text = text,
                                             .title = GetApp()->Name(),
                                             .icon = icon,
                                             .buttons = buttons,
                                             .defaultButton = defaultButton});
}
