#pragma once
// Work queued on the application root to run when the program shuts down.

class IShutdownTask {
public:
    virtual ~IShutdownTask() = default;
    virtual void Execute() = 0;
};
