/*
 * Creates a short-lived Qt application on the requested platforms and shows the box through
 * QtMessageBox, unless Qt settled on its offscreen platform.
 */
#include "platform/dialogs/DesktopMessageBox.h"

#include "platform/dialogs/QtMessageBox.h"

#include <QApplication>
#include <QtGlobal>

#include <cstdlib>

void DesktopMessageBox::Show(const MessageBoxRequest& request, const std::string& qtPlatforms)
{
    // Installed before the application is built, so that Qt's notes during start-up are silenced
    // as well.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ::setenv("QT_QPA_PLATFORM", qtPlatforms.c_str(), 1);
    int argc = 1;
    char name[] = "xkdc";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QtMessageBox().Show(request);
    }
}
