#pragma once
// The application of the Qt benchmark programs, offscreen: while it is told to, it keeps the
// longest time the delivery of one event took, the longest the window thread was held, in
// that thread's processor seconds.
#include <QApplication>

class BenchApplication final : public QApplication {
public:
    using QApplication::QApplication;

    static BenchApplication& Instance() { return *static_cast<BenchApplication*>(QCoreApplication::instance()); }

    bool notify(QObject* receiver, QEvent* event) override;

    bool timing = false;
    double longestSeconds = 0;
};
