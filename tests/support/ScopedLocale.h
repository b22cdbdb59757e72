#pragma once
// Runs the process in a user's locale while it lives, as QApplication does at start-up with
// the user's own (the C library's and Qt's default locale), so that a test can show that a
// text does not change with the language. The locale is compiled from the system's
// definitions (Debian package "locales") into a temporary folder.
#include "support/TempDir.h"

#include <QLocale>

#include <optional>
#include <string>

class ScopedLocale {
public:
    // "tr_TR" switches to "tr_TR.UTF-8".
    explicit ScopedLocale(const std::string& language);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // Empty when the switch was made, else why it could not be.
    const std::string& Failure() const { return failure_; }

private:
    TempDir folder_;
    std::string failure_;
    std::string previousLocale_;
    std::optional<std::string> previousPath_;
    QLocale previousQtLocale_;
};
