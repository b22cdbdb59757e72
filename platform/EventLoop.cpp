/*
 * Wraps the Qt event loop; pumping and running it do nothing until the application object exists.
 */
#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>

void EventLoop::ProcessPending(bool userInput)
{
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    // Excluding user input leaves clicks and keys queued for later.
    QCoreApplication::processEvents(userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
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
