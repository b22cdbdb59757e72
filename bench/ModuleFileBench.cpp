// Opening a module file of 500 members (about 20 MB) and extracting every member, beside
// plain zlib inflates of the same members and writing the same bytes, measured in the same
// iterations. The "ratio" counter, the median of each iteration's reader time / plain time,
// must stay within 1.5, or the run fails.
#include "core/CZlib.h"
#include "modules/CResFileMgr.h"
#include "modules/PackedFileBuilder.h"

#include "TimeRatio.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 500;
constexpr std::size_t kMemberBytes = 68 * 1024;
constexpr double kMostRatio = 1.5;

struct Member {
    std::string Name;
    std::string Stored;
    std::size_t OrigSize = 0;
};

// Picture-like members: most compress to about half (runs of noisy colour), every fifth
// is already compressed and stored raw, as JPEG pictures are.
struct Module {
    std::string Folder;
    std::string File = "bench.qxm";
    std::vector<Member> Members;

    Module()
    {
        Folder = fs::temp_directory_path().string() + "/korvel-module-bench-" + std::to_string(::getpid()) + "/";
        fs::create_directories(Folder + "app");
        ::setenv("KORVEL_HOME", (Folder + "app").c_str(), 1);
        std::mt19937 random(1234);
        std::vector<PackedFileBuilder::Entry> entries;
        std::string data;
        for (int i = 0; i < kMembers; ++i) {
            std::string bytes(kMemberBytes, '\0');
            const bool raw = i % 5 == 0;
            for (std::size_t b = 0; b < bytes.size(); ++b) {
                bytes[b] = static_cast<char>(raw ? random() : (b / 16) % 7 + (random() & 7));
            }
            Member member;
            member.Name = "pics\\token" + std::to_string(1000 + i) + ".bmp";
            member.OrigSize = bytes.size();
            member.Stored = raw ? bytes : PackedFileBuilder::Deflate(bytes);
            entries.push_back({member.Name, static_cast<std::int32_t>(data.size()) + 1,
                               static_cast<std::int32_t>(member.Stored.size()),
                               static_cast<std::int32_t>(member.OrigSize)});
            data += member.Stored;
            Members.push_back(std::move(member));
        }
        std::ofstream(Folder + File, std::ios::binary)
            << PackedFileBuilder::File(PackedFileBuilder::Directory(entries), data);
    }

    ~Module()
    {
        std::error_code error;
        fs::remove_all(Folder, error);
    }
};

const Module& SampleModule()
{
    static const Module module;
    return module;
}

void ExtractEveryMember(benchmark::State& state)
{
    const Module& module = SampleModule();
    const auto zlib = std::make_shared<CZlib>();
    const std::string plainFolder = module.Folder + "plain/";
    fs::create_directories(plainFolder);
    TimeRatio ratio;
    for (auto _ : state) {
        // Plain zlib: inflate each member from memory and write it to its own file.
        const ThreadStopwatch plainWatch;
        std::vector<std::uint8_t> target;
        for (int i = 0; i < kMembers; ++i) {
            const Member& member = module.Members[static_cast<std::size_t>(i)];
            target.resize(member.OrigSize);
            uLongf length = static_cast<uLongf>(target.size());
            if (member.Stored.size() == member.OrigSize) {
                std::copy(member.Stored.begin(), member.Stored.end(), target.begin());
            } else {
                uncompress(target.data(), &length, reinterpret_cast<const Bytef*>(member.Stored.data()),
                           static_cast<uLong>(member.Stored.size()));
            }
            std::ofstream(plainFolder + std::to_string(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(target.data()), static_cast<std::streamsize>(length));
        }
        const double plain = plainWatch.Seconds();

        // The reader: open the module file, extract every member by name.
        const ThreadStopwatch readerWatch;
        auto reader = std::make_unique<CResFileMgr>(module.File, module.Folder, zlib);
        for (const Member& member : module.Members) {
            benchmark::DoNotOptimize(reader->UnpackFile(member.Name));
        }
        const double read = readerWatch.Seconds();

        state.PauseTiming();
        reader.reset(); // deletes the extracted files
        fs::remove_all(plainFolder);
        fs::create_directories(plainFolder);
        state.ResumeTiming();

        ratio.Add(read, plain);
        state.SetIterationTime(read);
    }
    ratio.Report(state, {"reader", "the reader"}, {"plain", "plain extraction"}, kMostRatio);
    state.counters["file_mb"] = static_cast<double>(fs::file_size(module.Folder + module.File)) / (1 << 20);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kMembers *
                            static_cast<std::int64_t>(kMemberBytes));
}

} // namespace

BENCHMARK(ExtractEveryMember)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
