/*
 * Runs Qt's events for code that waits inside a call; without an application object, processing
 * does nothing and a timed wait only sleeps.
 */
#include "platform/runtime/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace {

QEventLoop::ProcessEventsFlags Flags(bool userInput)
{
    return userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}

} // namespace

void EventLoop::ProcessPending(bool userInput)
{
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::processEvents(Flags(userInput));
}

void EventLoop::ProcessFor(std::chrono::nanoseconds time, bool userInput)
{
    // Rounded up, so a wait of 1 ns still waits 1 ms rather than none.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(time);
    if (QCoreApplication::instance() == nullptr) {
        std::this_thread::sleep_for(milliseconds);
        return;
    }
    // The timer ends the wait: it wakes the loop when nothing else comes before.
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    end.start(milliseconds);
    // Each pass may return after any single event, so the loop goes on until the single-shot timer
    // has fired.
    while (end.isActive()) {
        QCoreApplication::processEvents(Flags(userInput) | QEventLoop::WaitForMoreEvents);
    }
}

void EventLoop::Run()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::exec();
    }
}

void EventLoop::Quit()
{
    QCoreApplication::quit();
}
