// korvel: builds the application root, runs it and releases it. The windows come with
// the main-window part of the program; until then the program reports and ends.
#include "actions/CActionMgr.h"
#include "board/CDragDropMgr.h"
#include "core/IManagerFactory.h"
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/files/CPersistMgr.h"
#include "modules/CImageListMgr.h"
#include "modules/games/CContextMgr.h"
#include "platform/DragLoop.h"
#include "platform/ModalDragLoop.h"

#include <QCoreApplication>

#include <exception>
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

// The managers of the layers above core, made for the root in its order.
class ProgramManagers final : public IManagerFactory {
public:
    std::shared_ptr<IPersistMgr> CreatePersistMgr() override { return std::make_shared<CPersistMgr>(); }
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override
    {
        return std::make_shared<CImageListMgr>(GetApp()->Controls());
    }
    std::shared_ptr<IContextMgr> CreateContextMgr() override { return std::make_shared<CContextMgr>(); }
    std::shared_ptr<CDragDropMgr> CreateDragDropMgr() override { return std::make_shared<CDragDropMgr>(nullptr); }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return std::make_shared<CActionMgr>(); }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return std::make_shared<CGameEventMgr>(); }
    // The windows come with the main-window part of the program.
    std::shared_ptr<CGui> CreateGui() override { return nullptr; }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    DragLoop::Install(std::make_shared<ModalDragLoop>());
    try {
        ConsoleMonitor monitor;
        ProgramManagers managers;
        CreateApp()->Constructor(monitor, &managers);
        std::cout << GetApp()->Name() << ": the foundation is running; the main window is not built yet.\n";
        DisposeApp();
    } catch (const std::exception& error) {
        std::cerr << "korvel: " << error.what() << '\n';
        DisposeApp(); // the shutdown tasks still run, whatever was built
        return 1;
    }
    return 0;
}
