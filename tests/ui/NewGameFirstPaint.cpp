/*
 * Starts the program from a folder, runs File > New Game through its menu with Return queued for
 * the modal it opens, and forces one paint of the main window, timing it in processor seconds. The
 * peak resident memory is reset before start-up and read twice, once after start-up and once after
 * the paint; the window is unloaded and the app disposed before returning.
 */
#include "NewGameFirstPaint.h"

#include "core/MMain.h"
#include "model/IGameContext.h"
#include "platform/pictures/ImageList.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/HeapPolicy.h"
#include "support/ModalAnswerer.h"
#include "support/ProcessStatus.h"
#include "support/StartedProgram.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// 2048 KiB, as the status line gives it, becomes 2.0 MiB.
double MiB(long kib)
{
    return static_cast<double>(kib) / 1024;
}

} // namespace

FirstPaintFigures NewGameAndFirstPaint(const std::string& programFolder, int kinds)
{
    // What the process freed before it measures is no part of the program's memory.
    HeapPolicy::GiveBackFreedMemory();
    HeapPolicy::KeepFreedMemory();
    ResetPeak();
    FirstPaintFigures figures;
    auto program = StartedProgram(programFolder);
    figures.startedPeakMiB = MiB(StatusKiB("VmHWM:"));
    const double start = ProcessorSeconds();
    {
        ModalAnswerer answerer;
        answerer.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Return); });
        auto* window = qobject_cast<QMainWindow*>(program->MainWindow()->AsOwner().widget);
        QMenu* file = window->menuBar()->actions().front()->menu();
        emit file->aboutToShow();
        file->actions().front()->trigger();
    }
    EventLoop::ProcessPending(false);
    program->MainWindow()->AsOwner().widget->grab();
    figures.cpuSeconds = ProcessorSeconds() - start;
    figures.peakMiB = MiB(StatusKiB("VmHWM:"));
    figures.started = GetApp()->Game() != nullptr;
    figures.decoded = figures.started;
    // Stops at the first kind whose picture is null; with kinds 0, or when no game started,
    // decoded stays as started.
    for (int t = 1; t <= kinds && figures.decoded; ++t) {
        figures.decoded = !GetApp()->Context()->UnitImgLst()->Image("t" + std::to_string(t)).isNull();
    }
    program->MainWindow()->UnloadWindow();
    DisposeApp();
    return figures;
}
