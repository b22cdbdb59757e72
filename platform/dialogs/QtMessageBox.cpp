#include "platform/dialogs/QtMessageBox.h"

#include "platform/text/ElidedText.h"
#include "platform/windows/ActivationReturn.h"
#include "platform/windows/CloseBoxOnly.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

QMessageBox::Icon IconOf(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Critical: return QMessageBox::Critical;
    case MessageBoxIcon::Question: return QMessageBox::Question;
    case MessageBoxIcon::Exclamation: return QMessageBox::Warning;
    case MessageBoxIcon::Information: return QMessageBox::Information;
    case MessageBoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

std::vector<std::pair<QMessageBox::StandardButton, MessageBoxResult>> ButtonsOf(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::YesNo:
        return {{QMessageBox::Yes, MessageBoxResult::Yes}, {QMessageBox::No, MessageBoxResult::No}};
    case MessageBoxButtons::YesNoCancel:
        return {{QMessageBox::Yes, MessageBoxResult::Yes},
                {QMessageBox::No, MessageBoxResult::No},
                {QMessageBox::Cancel, MessageBoxResult::Cancel}};
    case MessageBoxButtons::Ok: break;
    }
    return {{QMessageBox::Ok, MessageBoxResult::Ok}};
}

} // namespace

MessageBoxResult QtMessageBox::Show(const MessageBoxRequest& request)
{
    const ActivationReturn activation;
    QMessageBox box(IconOf(request.icon), QString(), QString());
    // A message may carry a text of a module or a file, megabytes long: the box shows what
    // the screen holds of it.
    box.setWindowTitle(ElidedText::OnScreen(request.title, box.font()));
    box.setText(ElidedText::InWindow(request.text, box.font()));
    // The box takes the width its label needs at least, and wraps the text only when that
    // is more than it likes: the label needs its widest line, up to what a box on this
    // screen shows. Every word was cut to that, so a long word (a path, a name) shows whole,
    // and the lines of a short message are never clipped.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == box.text()) {
            label->setWordWrap(false); // as the box measures it before it decides
            label->setMinimumWidth(std::min(label->sizeHint().width(), ElidedText::MessageLineWidth()));
        }
    }
    const auto buttons = ButtonsOf(request.buttons);
    for (const auto& [button, result] : buttons) {
        box.addButton(button);
    }
    const auto defaultIndex = static_cast<std::size_t>(request.defaultButton - 1);
    if (defaultIndex < buttons.size()) {
        box.setDefaultButton(buttons[defaultIndex].first);
    }
    AskForCloseBoxOnly(box);
    box.exec();
    const auto chosen = box.standardButton(box.clickedButton());
    for (const auto& [button, result] : buttons) {
        if (button == chosen) {
            return result;
        }
    }
    // Closed with the close box or Escape.
    return request.buttons == MessageBoxButtons::YesNoCancel ? MessageBoxResult::Cancel
           : request.buttons == MessageBoxButtons::YesNo     ? MessageBoxResult::No
                                                             : MessageBoxResult::Ok;
}
