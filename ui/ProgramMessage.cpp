/*
 * Shows message boxes titled with the application's name through the platform's message service,
 * and builds the texts for refused game files and failed commands.
 */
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
    // The path goes through PathInMessage before it is put into the default text; a given reason
    // is shown unchanged.
    ShowProgramMessage(reason.empty() ? "File '" + PathInMessage(path) +
                                            "' is either invalid or you do not have the corresponding Module installed."
                                      : reason,
                       MessageBoxIcon::Exclamation);
}

std::string FailureMessage(const EventEntry::Failure& failure)
{
    std::string text = PathsInMessage(failure.description, failure.paths);
    // A failure numbered 0 gets no report line.
    if (failure.number != 0) {
        text += "\n\nIf you report this: error " + std::to_string(failure.number) + " in " + failure.source + ".";
    }
    return text;
}
