#include "ui/ProgramMessage.h"

#include "core/MMain.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/text/PathInMessage.h"

MessageBoxResult ShowProgramMessage(const std::string& text, MessageBoxIcon icon, MessageBoxButtons buttons,
                                    int defaultButton)
{
    return DialogServices::Messages()->Show(
        {.text = text, .title = GetApp()->Name(), .icon = icon, .buttons = buttons, .defaultButton = defaultButton});
}

void ShowInvalidGameFile(const std::string& path, const std::string& reason)
{
    std::string text =
        "File '" + PathInMessage(path) + "' is either invalid or you do not have the corresponding Module installed.";
    if (!reason.empty()) {
        text += "\n\n" + reason;
    }
    ShowProgramMessage(text, MessageBoxIcon::Exclamation);
}
