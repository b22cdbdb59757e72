/*
 * Keeps one process-wide pair of services, scripted until Install replaces either; Messages and
 * Files return whatever is current at the time of the call.
 */
#include "platform/dialogs/DialogServices.h"

#include "platform/dialogs/ScriptedFileDialog.h"
#include "platform/dialogs/ScriptedMessageBox.h"

namespace {

struct Installed {
    std::shared_ptr<MessageBox> messages = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<FileDialog> files = std::make_shared<ScriptedFileDialog>();
};

Installed& Current()
{
    // A function-local static, so the scripted defaults exist at first use.
    static Installed installed;
    return installed;
}

} // namespace

std::shared_ptr<MessageBox> DialogServices::Messages()
{
    return Current().messages;
}

std::shared_ptr<FileDialog> DialogServices::Files()
{
    return Current().files;
}

void DialogServices::Install(std::shared_ptr<MessageBox> messages, std::shared_ptr<FileDialog> files)
{
    // An empty reference leaves that service as it was, so one service can be replaced alone.
    if (messages) {
        Current().messages = std::move(messages);
    }
    if (files) {
        Current().files = std::move(files);
    }
}
