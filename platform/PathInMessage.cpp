#include "platform/PathInMessage.h"

#include "platform/ElidedText.h"

#include <QFont>
#include <QGuiApplication>

std::string PathInMessage(std::string_view path)
{
    // Without a window system no box shows the message, and a terminal shows it whole.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return std::string(path);
    }
    const QFont font = QGuiApplication::font();
    const int room = ElidedText::MessageLineWidth();
    // A path that fits keeps its bytes, whatever their encoding.
    if (ElidedText::Width(path, font, room + 1) <= room) {
        return std::string(path);
    }
    return ElidedText::FitMiddle(path, font, room).toStdString();
}
