/*
 * Runs the built xkdc as a child process in the definition's folder and waits for it with no time
 * limit. RunCompile turns the exit into an outcome, and CompileModule reports a failed run's
 * standard error as a test failure.
 */
#include "XkdcCompile.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

XkdcOutcome RunCompile(const std::string& folder, const std::string& definitionFile)
{
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Dropping the display variables and forcing the offscreen platform lets xkdc start on
    // machines with no display.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(XKDC_PATH), {QString::fromStdString(definitionFile)});
    // No time limit: a loaded machine may compile slowly, and the test runner ends a hung test.
    if (!process.waitForFinished(-1)) {
        ADD_FAILURE() << "xkdc did not run: " << process.errorString().toStdString();
        // The default outcome: not succeeded, with an empty report.
        return {};
    }
    // Success needs both a normal exit and code 0, so a crash fails even when it writes no error
    // text.
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            process.readAllStandardError().toStdString()};
}

bool CompileModule(const std::string& folder, const std::string& definitionFile)
{
    const XkdcOutcome outcome = RunCompile(folder, definitionFile);
    if (!outcome.succeeded) {
        ADD_FAILURE() << outcome.failureReport;
    }
    return outcome.succeeded;
}
