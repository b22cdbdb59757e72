// A big game opened right after another big game was closed, as File > Open does it, in
// korvel as it is (the closed game's memory given back once the program has been idle)
// beside the same run with nothing ever given back, each pair in fresh processes of their
// own that take turns, so that neither inherits the other's heap; the real board shows each
// game offscreen. It holds korvel to these goals and fails when one is missed:
// - opening the second game (40 maps of 10000 units) right after the first (200 maps of
//   2000 units) has gone, two seconds later, faults in at most 1.15x the pages of the same
//   opening with nothing given back: the median of the pairs' ratios of the window thread's
//   page faults. Memory given back before the next open makes that open fault its pages in
//   again, the more pages the more it was given; the count is the same on a busy machine,
//   where the open's processor time, shown beside it, swings by a third with the caches and
//   the memory bus the other processes take;
// - once the second game has been closed too and the program has been idle for 30 s, its
//   resident memory is at most 2x that of a fresh start (the median of the runs), where the
//   C library's allocator serves the heap; another (run the bench with it preloaded) keeps
//   and gives back by its own rules;
// - no event while the program is idle takes more than 50 ms of the window thread's
//   processor time;
// - no thread is left running once the idle time has given the memory back ("threads_left"):
//   each giving back runs on a thread of its own, which ends with it;
// - the address space grows by at most 64 MiB while the program is idle, whatever the
//   allocator, beside the 72 MiB of each of the two givings back (measured: 11 to 139 MiB).
//   The idle time starts at the player's last input, so that the memory of both closed games
//   is given back in it, or the run fails. A giving back adds up to 72 MiB of address space:
//   the stack of the thread it runs on (8 MiB), which the C library keeps for the next
//   thread, and, with the C library's allocator, the heap arena (64 MiB reserved, none of it
//   resident) that thread may be given, which the next one takes over. Both games' givings
//   back start at the end of the same idle wait: one after the other they add 72 MiB once,
//   but where they overlap, as a busy machine makes them, each has a stack and an arena of
//   its own. What the heap gives back in the same time offsets part of it. A thread left
//   running adds no more than an overlap does: "threads_left" tells it.
// It also shows how long giving the memory back took on its own thread, and the processor
// time of the whole process while idle.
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
#include "platform/input/KeyboardState.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/HeapPolicy.h"
#include "support/ProcessStatus.h"
#include "support/TestRoot.h"

#include "BenchApplication.h"
#include "BenchGoal.h"
#include "MeasuringProcess.h"
#include "RunProgramFolder.h"
#include "ThreeTokenModule.h"
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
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
// Each about 122 MiB as the program counts a game's memory (320 bytes a unit with its id),
// near the 128 MiB that it opens.
constexpr GameShape kFirstGame{"first.qxf", 2, 100, 2000};
constexpr GameShape kSecondGame{"second.qxf", 1, 40, 10000};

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

// Runs the event loop for the time.
void RunEvents(std::chrono::milliseconds length)
{
    QEventLoop loop;
    QTimer::singleShot(length, &loop, &QEventLoop::quit);
    loop.exec();
}

constexpr auto kIdle = 30s;

// The page faults of the calling thread so far, minor and major.
long ThreadPageFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// One variant in a fresh process: opens the first game, closes it as File > Open does and,
// right after (two seconds for the choice of the file), opens the second game. The program
// as it is then closes that one too and stays idle. Prints, in this order: the fresh and
// the idle resident memory in KiB, the second opening's processor time, the longest event
// while idle and the longest giving back of memory in seconds, the address space in KiB
// when the idle time began and when it ended, the process's processor time while idle, the
// givings back before and in the idle time, the second opening's page faults, and the
// threads that ran at the end of the idle time beyond those at its start.
int RunTrial(BenchApplication& application, bool asItIs, const std::string& folder)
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
    QObject menu;
    // The player's command from the keyboard.
    const auto command = [&menu](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(&menu, &press);
    };
    const auto open = [&](const GameShape& shape) {
        command(Qt::Key_O); // File > Open
        if (!app->PersistMgr()->LoadGameFromFile(folder + "/" + shape.file)) {
            throw std::runtime_error(std::string("cannot read ") + shape.file);
        }
        app->EventMgr()->NotifyOfNewGame(nullptr);
        QCoreApplication::processEvents();
    };
    std::atomic<std::int64_t> longestGivingBack{0};
    std::atomic<int> givenBack{0};
    std::function<void()> releaseFreedMemory = [] {};
    if (asItIs) {
        // As the terminator does by default, timing and counting each giving back.
        releaseFreedMemory = [&longestGivingBack, &givenBack, clock = app->Clock(), time = app->Time()] {
            std::make_shared<CHeapRelease>(clock, time, [&longestGivingBack, &givenBack] {
                const auto start = std::chrono::steady_clock::now();
                HeapPolicy::GiveBackFreedMemory();
                const std::int64_t took = (std::chrono::steady_clock::now() - start).count();
                longestGivingBack = std::max(longestGivingBack.load(), took);
                ++givenBack;
            })->Start();
        };
    }
    const auto close = [&] {
        auto game = app->Game();
        const std::weak_ptr<CGame> watch = game;
        app->SetGame(nullptr);
        app->EventMgr()->NotifyOfNewGame(nullptr);
        std::make_shared<CGameTerminator>(app->Clock(), app->Time(), releaseFreedMemory)->UnloadGame(std::move(game));
        while (!watch.expired()) {
            RunEvents(10ms);
        }
    };
    open(kFirstGame);
    close();
    // The player chooses the next file in the dialog that File > Open shows.
    RunEvents(2s);
    const long startFaults = ThreadPageFaults();
    const double start = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
    open(kSecondGame);
    const double secondOpen = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    const long secondOpenFaults = ThreadPageFaults() - startFaults;

    long idleKiB = 0;
    long idleStartKiB = 0;
    long idleEndKiB = 0;
    long idleStartThreads = 0;
    long idleEndThreads = 0;
    double idleProcessor = 0;
    int givenBackBeforeIdle = 0;
    int givenBackWhileIdle = 0;
    if (asItIs) {
        command(Qt::Key_F4); // File > Close
        close();
        // The idle time starts at the player's last input: each closed game's memory, the
        // first game's too, is given back in it, the first time on a new thread.
        command(Qt::Key_F4);
        application.timing = true;
        givenBackBeforeIdle = givenBack;
        idleStartKiB = StatusKiB("VmSize:");
        idleStartThreads = StatusKiB("Threads:");
        const double idleStart = ProcessorSeconds();
        RunEvents(kIdle);
        idleProcessor = ProcessorSeconds() - idleStart;
        idleEndKiB = StatusKiB("VmSize:");
        idleEndThreads = StatusKiB("Threads:");
        givenBackWhileIdle = givenBack - givenBackBeforeIdle;
        application.timing = false;
        idleKiB = StatusKiB("VmRSS:");
    }

    std::printf("%ld %ld %.6f %.6f %.6f %ld %ld %.6f %d %d %ld %ld\n", freshKiB, idleKiB, secondOpen,
                application.longestSeconds,
                std::chrono::duration<double>(std::chrono::steady_clock::duration(longestGivingBack.load())).count(),
                idleStartKiB, idleEndKiB, idleProcessor, givenBackBeforeIdle, givenBackWhileIdle, secondOpenFaults,
                idleEndThreads - idleStartThreads);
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
    double longestGivingBack = 0;
    long idleStartKiB = 0;
    long idleEndKiB = 0;
    double idleProcessor = 0;
    int givenBackBeforeIdle = 0;
    int givenBackWhileIdle = 0;
    long secondOpenFaults = 0;
    long threadsLeft = 0;
};

// The figures of one variant's fresh process; none when it failed.
std::optional<TrialFigures> Trial(const std::string& folder, bool asItIs)
{
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' " + kTrialOption +
                                (asItIs ? " as-it-is '" : " keep '") + folder + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        return std::nullopt;
    }
    TrialFigures f;
    const bool read =
        std::fscanf(child, "%ld %ld %lf %lf %lf %ld %ld %lf %d %d %ld %ld", &f.freshKiB, &f.idleKiB, &f.secondOpen,
                    &f.longestStep, &f.longestGivingBack, &f.idleStartKiB, &f.idleEndKiB, &f.idleProcessor,
                    &f.givenBackBeforeIdle, &f.givenBackWhileIdle, &f.secondOpenFaults, &f.threadsLeft) == 12;
    if (::pclose(child) != 0 || !read) {
        return std::nullopt;
    }
    return f;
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

    std::vector<double> ratios;
    std::vector<double> timeRatios;
    std::vector<double> opens;
    std::vector<double> keptOpens;
    std::vector<double> idleOfFresh;
    std::vector<double> idle;
    std::vector<double> fresh;
    std::vector<double> idleProcessor;
    double longestStep = 0;
    double longestGivingBack = 0;
    double mostGrowth = 0;
    long mostThreadsLeft = 0;
    for (auto _ : state) {
        const auto asItIs = Trial(folder, true);
        const auto kept = Trial(folder, false);
        if (!asItIs || !kept) {
            state.SkipWithError("the trial process failed");
            return;
        }
        ratios.push_back(static_cast<double>(asItIs->secondOpenFaults) / static_cast<double>(kept->secondOpenFaults));
        timeRatios.push_back(asItIs->secondOpen / kept->secondOpen);
        opens.push_back(asItIs->secondOpen);
        keptOpens.push_back(kept->secondOpen);
        idle.push_back(static_cast<double>(asItIs->idleKiB) / 1024);
        fresh.push_back(static_cast<double>(asItIs->freshKiB) / 1024);
        idleOfFresh.push_back(static_cast<double>(asItIs->idleKiB) / static_cast<double>(asItIs->freshKiB));
        idleProcessor.push_back(asItIs->idleProcessor);
        longestStep = std::max(longestStep, asItIs->longestStep);
        longestGivingBack = std::max(longestGivingBack, asItIs->longestGivingBack);
        mostThreadsLeft = std::max(mostThreadsLeft, asItIs->threadsLeft);
        mostGrowth = std::max(mostGrowth, static_cast<double>(asItIs->idleEndKiB - asItIs->idleStartKiB) / 1024);
        if (asItIs->givenBackBeforeIdle != 0 || asItIs->givenBackWhileIdle != 2) {
            state.SkipWithError(("the memory of the two closed games was given back " +
                                 std::to_string(asItIs->givenBackBeforeIdle) + " times before the idle time and " +
                                 std::to_string(asItIs->givenBackWhileIdle) + " times in it, not 0 and 2")
                                    .c_str());
            return;
        }
    }
    state.counters["second_open_ms"] = Median(opens) * 1000;
    state.counters["kept_second_open_ms"] = Median(keptOpens) * 1000;
    state.counters["fresh_MiB"] = Median(fresh);
    state.counters["idle_MiB"] = Median(idle);
    state.counters["idle_cpu_ms"] = Median(idleProcessor) * 1000;
    state.counters["giving_back_ms"] = longestGivingBack * 1000;
    state.counters["time_ratio"] = Median(timeRatios);
    HoldAtMost(state, "ratio", Median(ratios), 1.15,
               "the page faults of the next open right after a close, beside nothing given back");
    if (HeapPolicy::CLibraryHeap()) {
        HoldAtMost(state, "idle_of_fresh", Median(idleOfFresh), 2, "the memory once idle, beside a fresh start");
    }
    HoldAtMost(state, "longest_step_ms", longestStep * 1000, 50,
               "the longest event while idle, in ms of the window thread's processor time");
    HoldAtMost(state, "threads_left", static_cast<double>(mostThreadsLeft), 0,
               "the threads left running once the idle time has given the memory back");
    // The 64 MiB any idle time may add, and a thread stack and an arena for each giving back.
    HoldAtMost(state, "idle_growth_MiB", mostGrowth, 64 + 2 * 72, "the address space's growth while idle, in MiB");
}
BENCHMARK(BM_BigGameAfterABigGameClosed)->Unit(benchmark::kMillisecond)->Iterations(5);

const MeasuringProcess kTrial(kTrialOption, 2, [](const std::vector<std::string>& arguments) {
    HeapPolicy::KeepFreedMemory();
    return RunTrial(BenchApplication::Instance(), arguments[0] == "as-it-is", arguments[1]);
});

} // namespace
