// korvel: builds the application root, runs it and releases it. The windows come with
// the main-window part of the program; until then the program reports and ends.
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>

#include <iostream>

namespace {

class ConsoleMonitor final : public IProgressMonitor {
public:
    void UpdateStatus(const std::string& message, float /*minDisplayTime*/) override
    {
        if (!message.empty()) {
            std::cout << message << '\n';
        }
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    try {
        ConsoleMonitor monitor;
        CreateApp()->Constructor(monitor);
        std::cout << GetApp()->Name() << ": the foundation is running; the main window is not built yet.\n";
        DisposeApp();
    } catch (const RuntimeError& error) {
        std::cerr << "korvel: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
