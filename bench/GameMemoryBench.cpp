// A big game opened after another big game was closed, as File > Open does it, with the
// closed game's memory given back to the system beside the same run with it kept:
// - the processor time of opening the second game (40 maps of 30000 units) after the
//   first (200 maps of 3000 units) has gone;
// - the resident memory once the first game has gone and the program has been idle for
//   two seconds, beside that of a fresh start;
// - the longest single step of giving the memory back (the delivery of one event).
// Each variant runs in a fresh process of its own, with the heap as korvel keeps it, the two
// taking turns so that neither inherits the other's heap; the real board shows each game
// offscreen. The figures are the medians of the runs.
#include "board/mdcBoard.h"
#include "core/CClock.h"
#include "core/CHeapRelease.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CGameTerminator.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CMapLock.h"
#include "model/ModelTestSupport.h"
#include "platform/DocumentArea.h"
#include "platform/HeapPolicy.h"
#include "platform/KeyboardState.h"
#include "platform/Picture.h"
#include "platform/QtPointerPosition.h"
#include "support/ProcessStatus.h"
#include "support/TestRoot.h"

#include "BenchApplication.h"
#include "MeasuringProcess.h"
#include "RunProgramFolder.h"
#include "ThreeTokenModule.h"
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* kTrialOption = "--trial";
constexpr int kTokens = 3;

struct GameShape {
    const char* file;
    int groups;
    int mapsPerGroup;
    int unitsPerMap;
};
constexpr GameShape kFirstGame{"first.qxf", 2, 100, 3000};
constexpr GameShape kSecondGame{"second.qxf", 1, 40, 30000};

// The current module: three tokens with 16 x 16 unit pictures and a map of 2000 x 1500.
void MakeModuleCurrent()
{
    QImage map(2000, 1500, QImage::Format_RGB32);
    map.fill(qRgb(90, 120, 60));
    GetApp()->SetContext(ThreeTokenModule(16, false, std::make_shared<Picture>(std::move(map))));
}

void StartRoot()
{
    TestRoot{.persistMgr = Made<CPersistMgr>, .contextMgr = Made<CContextMgr>, .eventMgr = Made<CGameEventMgr>}.Start();
    MakeModuleCurrent();
}

// Writes the game of the shape into the folder, every unit marked moved and labelled.
bool WriteGame(const GameShape& shape, const std::string& folder)
{
    const auto tokens = GetApp()->Context()->Tokens();
    auto game = MakeGame(shape.groups, shape.mapsPerGroup);
    int next = 0;
    for (const auto& group : game->MapGroups()) {
        for (const auto& map : group->Maps()) {
            const CMapLock lock(*map);
            for (int u = 0; u < shape.unitsPerMap; ++u) {
                ++next;
                map->Units()->AddItem(MakeUnit(NumberedId(next), tokens->Item(1 + next % kTokens), next % 100 * 20,
                                               next / 100 % 75 * 20, "x" + std::to_string(next % 50), "", true));
            }
        }
    }
    game->SetDirectory(folder + "/");
    game->SetFile(std::filesystem::path(shape.file).stem().string());
    game->SetExtension("qxf");
    GetApp()->SetGame(game);
    const bool saved = GetApp()->PersistMgr()->SaveCurrentGame();
    GetApp()->SetGame(nullptr);
    return saved;
}

double ProcessorSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the event loop for the time.
void RunEvents(std::chrono::milliseconds length)
{
    QEventLoop loop;
    QTimer::singleShot(length, &loop, &QEventLoop::quit);
    loop.exec();
}

// One variant in a fresh process: opens the first game, closes it as File > Open does,
// idles, opens the second game. Prints the fresh and the idle resident memory in KiB, the
// second opening's processor time and the longest step of giving memory back in seconds.
int RunTrial(BenchApplication& application, bool giveBack, const std::string& folder)
{
    StartRoot();
    auto board = std::make_shared<mdcBoard>(std::make_shared<KeyboardState>(), std::make_shared<QtPointerPosition>());
    board->Load();
    GetApp()->EventMgr()->Register(board);
    board->Area().Widget()->resize(1920, 1080);
    board->Area().Widget()->show();
    board->NotifyOfNewContext();
    RunEvents(200ms);
    const long freshKiB = StatusKiB("VmRSS:");

    const auto app = GetApp();
    const auto open = [&](const GameShape& shape) {
        if (!app->PersistMgr()->LoadGameFromFile(folder + "/" + shape.file)) {
            throw std::runtime_error(std::string("cannot read ") + shape.file);
        }
        app->EventMgr()->NotifyOfNewGame(nullptr);
        QCoreApplication::processEvents();
    };
    open(kFirstGame);

    std::function<void()> releaseFreedMemory = [] {};
    if (giveBack) {
        // As the terminator does by default, timing each step from the first on.
        releaseFreedMemory = [&application, clock = app->Clock(), time = app->Time()] {
            application.timing = true;
            std::make_shared<CHeapRelease>(clock, time)->Start();
        };
    }
    {
        auto game = app->Game();
        const std::weak_ptr<CGame> watch = game;
        app->SetGame(nullptr);
        app->EventMgr()->NotifyOfNewGame(nullptr);
        std::make_shared<CGameTerminator>(app->Clock(), app->Time(), releaseFreedMemory)->UnloadGame(std::move(game));
        while (!watch.expired()) {
            RunEvents(10ms);
        }
    }
    RunEvents(2s);
    application.timing = false;
    const long idleKiB = StatusKiB("VmRSS:");

    const double start = ProcessorSeconds();
    open(kSecondGame);
    const double secondOpen = ProcessorSeconds() - start;

    std::printf("%ld %ld %.6f %.6f\n", freshKiB, idleKiB, secondOpen,
                std::chrono::duration<double>(application.longest).count());
    std::fflush(stdout);
    board->Unload();
    board.reset();
    DisposeApp();
    return 0;
}

struct TrialFigures {
    long freshKiB = 0;
    long idleKiB = 0;
    double secondOpen = 0;
    double longestStep = 0;
};

// The figures of one variant's fresh process; none when it failed.
std::optional<TrialFigures> Trial(const std::string& folder, bool giveBack)
{
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' " + kTrialOption +
                                (giveBack ? " release '" : " keep '") + folder + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        return std::nullopt;
    }
    TrialFigures figures;
    const bool read = std::fscanf(child, "%ld %ld %lf %lf", &figures.freshKiB, &figures.idleKiB, &figures.secondOpen,
                                  &figures.longestStep) == 4;
    if (::pclose(child) != 0 || !read) {
        return std::nullopt;
    }
    return figures;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_BigGameAfterABigGameClosed(benchmark::State& state)
{
    const RunProgramFolder home;
    if (!home.Made()) {
        state.SkipWithError("no program folder");
        return;
    }
    const std::string folder = std::getenv("KORVEL_HOME");
    StartRoot();
    const bool written = WriteGame(kFirstGame, folder) && WriteGame(kSecondGame, folder);
    DisposeApp();
    if (!written) {
        state.SkipWithError("the games could not be written");
        return;
    }

    std::vector<double> released;
    std::vector<double> kept;
    std::vector<double> idleReleased;
    std::vector<double> idleKept;
    std::vector<double> fresh;
    double longestStep = 0;
    for (auto _ : state) {
        for (const bool giveBack : {true, false}) {
            const auto trial = Trial(folder, giveBack);
            if (!trial) {
                state.SkipWithError("the trial process failed");
                return;
            }
            const TrialFigures& figures = *trial;
            (giveBack ? released : kept).push_back(figures.secondOpen);
            (giveBack ? idleReleased : idleKept).push_back(static_cast<double>(figures.idleKiB) / 1024);
            fresh.push_back(static_cast<double>(figures.freshKiB) / 1024);
            if (giveBack) {
                longestStep = std::max(longestStep, figures.longestStep);
            }
        }
    }
    state.counters["second_open_ms"] = Median(released) * 1000;
    state.counters["kept_second_open_ms"] = Median(kept) * 1000;
    state.counters["ratio"] = Median(released) / Median(kept);
    state.counters["fresh_MiB"] = Median(fresh);
    state.counters["idle_MiB"] = Median(idleReleased);
    state.counters["kept_idle_MiB"] = Median(idleKept);
    state.counters["idle_of_fresh"] = Median(idleReleased) / Median(fresh);
    state.counters["longest_step_ms"] = longestStep * 1000;
}
BENCHMARK(BM_BigGameAfterABigGameClosed)->Unit(benchmark::kMillisecond)->Iterations(9);

const MeasuringProcess kTrial(kTrialOption, 2, [](const std::vector<std::string>& arguments) {
    HeapPolicy::KeepFreedMemory();
    return RunTrial(BenchApplication::Instance(), arguments[0] == "release", arguments[1]);
});

} // namespace
