/*
 * The constructor saves the C locale, Qt's default locale and LOCPATH, compiles the locale with
 * localedef into folder_, points LOCPATH there, and switches both the C library and Qt to the new
 * locale. On any failure it records the reason in failure_ and leaves the process as it found it.
 * The destructor restores the saved state only when the switch was made.
 */
#include "support/ScopedLocale.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace {

void SetPath(const std::optional<std::string>& path)
{
    if (path) {
        ::setenv("LOCPATH", path->c_str(), 1);
    } else {
        ::unsetenv("LOCPATH");
    }
}

} // namespace

ScopedLocale::ScopedLocale(const std::string& language)
    : previousLocale_(std::setlocale(LC_ALL, nullptr)), previousQtLocale_(QLocale())
{
    // When LOCPATH was unset, previousPath_ stays empty and restoring it unsets the variable
    // again.
    if (const char* path = std::getenv("LOCPATH")) {
        previousPath_ = path;
    }
    const std::string name = language + ".UTF-8";
    const std::string compiled = folder_.Path() + name;
    // localedef also fails on a mere warning, with the locale written all the same.
    QProcess localedef;
    localedef.start("localedef",
                    {"-i", QString::fromStdString(language), "-f", "UTF-8", QString::fromStdString(compiled)});
    // A timeout of -1 waits as long as localedef runs.
    localedef.waitForFinished(-1);
    std::error_code error;
    // Success is judged by the compiled LC_CTYPE file, not by the exit status; the error_code
    // overload keeps exists from throwing.
    if (!std::filesystem::exists(compiled + "/LC_CTYPE", error)) {
        // The reason is the start error when localedef could not run, and otherwise its trimmed
        // standard error.
        const QString reason = localedef.error() == QProcess::FailedToStart
                                   ? localedef.errorString()
                                   : QString::fromLocal8Bit(localedef.readAllStandardError()).trimmed();
        failure_ =
            "the locale " + name +
            " could not be compiled (the Debian package 'locales' holds the definitions): " + reason.toStdString();
        return;
    }
    ::setenv("LOCPATH", folder_.Path().c_str(), 1);
    // setlocale looks the name up through LOCPATH, so LOCPATH has to be set first; on refusal it
    // is put back.
    if (std::setlocale(LC_ALL, name.c_str()) == nullptr) {
        failure_ = "the C library refused the locale " + name;
        SetPath(previousPath_);
        return;
    }
    QLocale::setDefault(QLocale(QString::fromStdString(language)));
}

ScopedLocale::~ScopedLocale()
{
    // LOCPATH is restored before setlocale, so the saved locale name is looked up where it was
    // found before.
    if (failure_.empty()) {
        QLocale::setDefault(previousQtLocale_);
        SetPath(previousPath_);
        std::setlocale(LC_ALL, previousLocale_.c_str());
    }
}
