// Compiling module definitions of 4000 and 32000 tokens (32767 is the most that korvel
// reads), measured in the same iterations. Each token has a palette picture of its own,
// named again as its map picture, and a drag picture shared with a hundred others under
// names that differ in letter case and separator: the file list holds three names for
// every member it keeps, in no order. Each round compiles both, one after the other, timed
// by the processor time of the compiling thread; the median of the rounds' ratios ("ratio",
// large time / small time) must stay within 16, or the run fails. Eight times the tokens
// cost 10x to 11.5x: with them the folder holds eight times the pictures, and a quarter of
// the time is the system's, looking up, opening and reading each picture in the larger
// folder and writing the larger module; the name tables grow past the processor's caches.
// A step that grows with the square of the tokens (a search of the names kept so far for
// each new one) makes it 40x. The heap is as xkdc keeps it: the library's own policy, since
// xkdc compiles once and ends.
#include "compiler/CCompiler.h"
#include "platform/xml/XmlDocumentType.h"
#include "support/DefinitionFixture.h"
#include "support/TestPictures.h"

#include "RunBenchmarks.h"
#include "TimeRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSmallTokens = 4000;
constexpr int kLargeTokens = 32000;
constexpr int kDragPictures = 100;
constexpr int kMostRatio = 16;

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder with the pictures and the definition "game.xml" of a module of that many tokens.
class ModuleFolder {
public:
    explicit ModuleFolder(int tokens)
        : folder_(fs::temp_directory_path().string() + "/korvel-compiler-bench-" + std::to_string(::getpid()) + "-" +
                  std::to_string(tokens) + "/")
    {
        fs::create_directories(folder_ + "pics");
        for (int d = 0; d < kDragPictures; ++d) {
            WriteFile(folder_ + "pics/d" + std::to_string(d) + ".bmp", TestPictures::Bytes("BMP", 8, 8, qRgb(d, 0, 0)));
        }
        std::vector<int> palettes(static_cast<std::size_t>(tokens));
        std::iota(palettes.begin(), palettes.end(), 0);
        std::shuffle(palettes.begin(), palettes.end(), std::mt19937(tokens));
        DefinitionFixture definition;
        definition.boardImage = "pics\\d0.bmp";
        definition.tokens.clear();
        for (int t = 0; t < tokens; ++t) {
            const std::string palette = "pics\\p" + std::to_string(palettes[static_cast<std::size_t>(t)]) + ".bmp";
            const std::string drag = std::to_string(t % kDragPictures);
            WriteFile(folder_ + "pics/p" + std::to_string(palettes[static_cast<std::size_t>(t)]) + ".bmp",
                      TestPictures::Bytes("BMP", 8, 8, qRgb(t % 256, t / 256 % 256, 255)));
            definition.tokens.push_back({"T" + std::to_string(t), palette,
                                         t % 2 == 0 ? "pics/d" + drag + ".bmp" : "Pics\\D" + drag + ".BMP", palette});
        }
        WriteFile(folder_ + "game.xml", definition.Text());
    }

    ~ModuleFolder()
    {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;

    // Seconds that one compile takes.
    double Compile() const
    {
        CCompiler compiler(XmlDocumentType::Load(XmlDocumentType::kCompilerModuleDef));
        const ThreadStopwatch watch;
        const bool succeeded = compiler.CompilerMain({folder_ + "game.xml"});
        const double seconds = watch.Seconds();
        if (!succeeded) {
            throw std::runtime_error(compiler.TerminalText());
        }
        return seconds;
    }

private:
    std::string folder_;
};

void CompileSmallAndLargeModules(benchmark::State& state)
{
    const ModuleFolder small(kSmallTokens);
    const ModuleFolder large(kLargeTokens);
    TimeRatio ratio;
    for (auto _ : state) {
        const double smallCompile = small.Compile();
        const double largeCompile = large.Compile();
        ratio.Add(largeCompile, smallCompile);
        state.SetIterationTime(largeCompile);
    }
    ratio.Report(state, {"large", "32000 tokens"}, {"small", "4000"}, kMostRatio);
}

} // namespace

BENCHMARK(CompileSmallAndLargeModules)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
