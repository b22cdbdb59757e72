#pragma once
// A screen of its own for one test: an Xvfb server of the given size on a display that the
// server picks free itself, and the X tools that drive and watch the programs shown on it
// (xdotool for the mouse, the keyboard and the windows, xwd for screenshots).
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

class VirtualScreen {
public:
    VirtualScreen(int width, int height);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // ":N", or empty when the server did not start.
    const QString& Display() const { return display_; }
    // The environment with this screen as the only display.
    QProcessEnvironment Environment(QProcessEnvironment base) const;
    // Runs xdotool with the arguments: what it printed, or nothing when it failed (a search
    // fails when it finds no window).
    std::optional<QString> Xdotool(const QStringList& arguments) const;
    // The whole screen as it shows now; a null image when it could not be taken.
    QImage Shot() const;
    // One shown window by itself. A picture of the whole screen leaves every window of the
    // program but its main window black here (dialogs, the tool windows), so those are taken
    // one by one.
    QImage Shot(const QString& window) const;

private:
    // Runs the tool on this screen: what it printed, or nothing when it failed.
    std::optional<QByteArray> Run(const QString& tool, const QStringList& arguments) const;

    QProcess server_;
    QString display_;
};
