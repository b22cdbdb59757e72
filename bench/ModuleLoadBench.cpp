// Start-up discovery of 100 module files of 50 tokens each and activation of a module of
// 500 tokens, each beside its yardstick: the landed readers opening the same files and
// reading their definitions, and extracting and decoding the same pictures directly.
#include "DefinitionText.h"
#include "TestPictures.h"
#include "XkdcCompile.h"

#include "actions/CActionMgr.h"
#include "core/CUtility.h"
#include "core/CZlib.h"
#include "core/IManagerFactory.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "model/files/CPersistMgr.h"
#include "modules/CImageListMgr.h"
#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"
#include "modules/games/CContextMgr.h"
#include "support/SilentMonitor.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

namespace {

class Managers final : public IManagerFactory {
public:
    std::shared_ptr<IPersistMgr> CreatePersistMgr() override { return std::make_shared<CPersistMgr>(); }
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override
    {
        return std::make_shared<CImageListMgr>(GetApp()->Controls());
    }
    std::shared_ptr<IContextMgr> CreateContextMgr() override { return std::make_shared<CContextMgr>(); }
    std::shared_ptr<CDragDropMgr> CreateDragDropMgr() override { return nullptr; }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return std::make_shared<CActionMgr>(); }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return nullptr; }
    std::shared_ptr<CGui> CreateGui() override { return nullptr; }
};

// A program folder holding 100 installed modules of 50 tokens and a user module of 500.
class Fixture {
public:
    Fixture()
    {
        ::setenv("KORVEL_HOME", home.Path().c_str(), 1);
        std::filesystem::create_directories(home.Path() + "modules");
        std::filesystem::create_directories(home.Path() + "usermods");
        for (const char* name : {"board.bmp", "new.bmp"}) {
            source.WriteFile(name, TestPictures::Bytes("BMP", 200, 150));
        }
        for (int t = 1; t <= 500; ++t) {
            source.WriteFile("t" + std::to_string(t) + ".bmp", TestPictures::Bytes("BMP", 32, 30, qRgb(t % 256, 9, 9)));
        }
        Compile(true, 50, "modules");
        Compile(false, 500, "usermods");
        for (int m = 2; m <= 100; ++m) {
            std::filesystem::copy_file(home.Path() + "modules/m1.qxm", home.Path() + "modules/m" + std::to_string(m) + ".qxm");
        }
    }

    TempDir home;
    TempDir source;

private:
    void Compile(bool installed, int tokens, const std::string& folder)
    {
        DefinitionText definition;
        definition.Installed = installed;
        std::string list;
        for (int t = 1; t <= tokens; ++t) {
            const std::string id = "t" + std::to_string(t);
            list += DefinitionText::Token(id, t % 2 ? "Quantity" : "Image", "", "1", id + ".bmp");
        }
        definition.Tabs = DefinitionText::Category("All", list);
        source.WriteFile("def.xml", definition.Text());
        if (!CompileModule(source.Path(), "def.xml")) {
            std::abort();
        }
        const std::string built = source.Path() + (installed ? "def.qxm" : "def.xkd");
        std::filesystem::rename(built, home.Path() + folder + (installed ? "/m1.qxm" : "/big.xkd"));
    }
};

Fixture& Files()
{
    static Fixture fixture;
    return fixture;
}

void BM_Discovery(benchmark::State& state)
{
    Files();
    Managers managers;
    SilentMonitor monitor; // the status texts' minimum times are the monitor's, skipped here
    for (auto _ : state) {
        CreateApp()->Constructor(monitor, &managers);
        benchmark::DoNotOptimize(GetApp()->ContextMgr()->ContextCount());
        DisposeApp();
    }
}
BENCHMARK(BM_Discovery)->Unit(benchmark::kMillisecond);

void BM_DiscoveryYardstick(benchmark::State& state)
{
    const auto utility = std::make_shared<CUtility>();
    const auto zlib = std::make_shared<CZlib>();
    const std::string folder = Files().home.Path() + "modules/";
    for (auto _ : state) {
        for (int m = 1; m <= 100; ++m) {
            CResFileMgr reader("m" + std::to_string(m) + ".qxm", folder, utility, zlib);
            CModuleDefinition definition;
            benchmark::DoNotOptimize(definition.LoadHeader(reader.CacheDir() + reader.UnpackFile("module.def")));
        }
    }
}
BENCHMARK(BM_DiscoveryYardstick)->Unit(benchmark::kMillisecond);

void BM_Activation(benchmark::State& state)
{
    Files();
    Managers managers;
    SilentMonitor monitor;
    CreateApp()->Constructor(monitor, &managers);
    const auto modules = GetApp()->ContextMgr();
    const auto module = modules->Context(modules->ContextCount());
    for (auto _ : state) {
        module->Activate(monitor);
        module->Deactivate();
    }
    DisposeApp();
}
BENCHMARK(BM_Activation)->Unit(benchmark::kMillisecond);

void BM_ActivationYardstick(benchmark::State& state)
{
    const auto utility = std::make_shared<CUtility>();
    CResFileMgr reader("big.xkd", Files().home.Path() + "usermods/", utility, std::make_shared<CZlib>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.UnpackImage("board.bmp"));
        for (int t = 1; t <= 500; ++t) {
            benchmark::DoNotOptimize(reader.UnpackImage("t" + std::to_string(t) + ".bmp"));
        }
    }
}
BENCHMARK(BM_ActivationYardstick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
