#pragma once
// The program's event loop, as the code that waits inside a call sees it.
#include <chrono>

class EventLoop {
public:
    // Runs the window events and timers that are waiting, then returns. Without user input,
    // the mouse and keys wait until later, so that no command can start in the middle of
    // the work that lets the display stay alive.
    static void ProcessPending(bool userInput);
    // Runs the window events and timers for the given time as ProcessPending does, asleep
    // while none come. Without an application object it only sleeps.
    static void ProcessFor(std::chrono::nanoseconds time, bool userInput);
    // Runs the loop until Quit; returns at once when there is no application object.
    static void Run();
    static void Quit();
};
