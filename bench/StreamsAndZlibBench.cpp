// The stream writer and reader and the compression wrapper on a 10 MB buffer, beside
// plain zlib on the same bytes, each round timing both: the wrapper must add less than 10% to
// zlib's own time ("ratio", the median of the rounds' ratios), or the run fails.
// Like the wrapper, the plain calls allocate (without clearing) the buffer they fill.
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CZlib.h"

#include "TimeRatio.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// 10 MiB, which is 10,485,760 bytes. It is kept as a 32-bit int because the stream sizes are
// 32-bit.
constexpr std::int32_t kBytes = 10 * 1024 * 1024;
// The wrapper benchmarks fail the run when the median of the wrapper-to-zlib ratios is above this.
constexpr double kMostWrapperRatio = 1.1;

// Record-like data: small numbers and short repeated texts compress as game records do.
const std::vector<std::uint8_t>& SampleBytes()
{
    // Built once, on the first call. Both compression benchmarks call this before their timed
    // loop, so building the sample is never timed. The fixed seed gives the same bytes on every
    // run.
    static const std::vector<std::uint8_t> bytes = [] {
        COutputStream out;
        std::mt19937 random(42);
        // Stops once the offset is within 64 bytes of kBytes, so the sample ends near 10 MB. Its
        // exact length is wherever the last record leaves the offset.
        while (out.Offset() < kBytes - 64) {
            out.WriteLong(static_cast<std::int32_t>(random() % 2000));
            out.WriteInteger(static_cast<std::int16_t>(random() % 100));
            out.WriteSmallString("Infantry Division " + std::to_string(random() % 50));
        }
        // Sizes the stream to the bytes written, so the copy below holds only the records.
        out.Resize(out.Offset(), true);
        return std::vector<std::uint8_t>(out.Bytes().begin(), out.Bytes().end());
    }();
    return bytes;
}

void WriterLongsAndStrings(benchmark::State& state)
{
    for (auto _ : state) {
        COutputStream out;
        // 655,360 records of one long, one integer and one short text each.
        for (std::int32_t i = 0; i < kBytes / 16; ++i) {
            out.WriteLong(i);
            out.WriteInteger(7);
            out.WriteSmallString("abcdefghi");
        }
        benchmark::DoNotOptimize(out.Offset());
    }
    // Counts a nominal 16 bytes per record, 10,485,760 in all, whatever the records actually
    // encode to.
    state.SetBytesProcessed(state.iterations() * (kBytes / 16) * 16);
}

void ReaderLongsAndStrings(benchmark::State& state)
{
    // The input is written once, outside the timed loop, so only reading is timed.
    COutputStream out;
    for (std::int32_t i = 0; i < kBytes / 16; ++i) {
        out.WriteLong(i);
        out.WriteInteger(7);
        out.WriteSmallString("abcdefghi");
    }
    out.Resize(out.Offset(), true);
    const std::vector<std::uint8_t> bytes(out.Bytes().begin(), out.Bytes().end());
    for (auto _ : state) {
        CInputStream in;
        in.ConstructFrom(bytes);
        std::int64_t sum = 0;
        for (std::int32_t i = 0; i < kBytes / 16; ++i) {
            // Summing what was read and passing the sum to DoNotOptimize keeps the reads from
            // being optimised away.
            sum += in.ReadLong() + in.ReadInteger();
            sum += static_cast<std::int64_t>(in.ReadSmallString().size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

double PlainCompress2(const std::vector<std::uint8_t>& bytes)
{
    // The stopwatch starts before the allocation, so allocating the output buffer is part of the
    // plain time, just as it is for the wrapper.
    const ThreadStopwatch watch;
    // compressBound gives the worst-case size. compress2 then lowers length to the compressed
    // size.
    uLongf length = compressBound(bytes.size());
    const std::unique_ptr<Bytef[]> target(new Bytef[length]);
    compress2(target.get(), &length, bytes.data(), bytes.size(), 9);
    benchmark::DoNotOptimize(length);
    return watch.Seconds();
}

// Each round compresses the bytes with the wrapper and then with plain zlib.
void WrapperCompactBesidePlainCompress2(benchmark::State& state)
{
    const auto& bytes = SampleBytes();
    COutputStream source;
    source.Constructor(static_cast<std::int32_t>(bytes.size()));
    // The source stream is filled outside the loop, so each round times compression alone.
    std::copy(bytes.begin(), bytes.end(), source.Address());
    const CZlib zlib;
    TimeRatio ratio;
    for (auto _ : state) {
        const ThreadStopwatch watch;
        auto packed = zlib.Compact(source);
        benchmark::DoNotOptimize(packed->Size());
        const double wrapper = watch.Seconds();
        // Plain zlib runs right after the wrapper in the same round, so both share the machine's
        // state. The iteration time reports the wrapper alone.
        ratio.Add(wrapper, PlainCompress2(bytes));
        state.SetIterationTime(wrapper);
    }
    ratio.Report(state, {"wrapper", "the wrapper's compression"}, {"plain", "compress2"}, kMostWrapperRatio);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

std::vector<Bytef> Packed()
{
    const auto& bytes = SampleBytes();
    // Compressed once with plain zlib outside any timing. Each round inflates these same bytes.
    std::vector<Bytef> packed(compressBound(bytes.size()));
    uLongf length = packed.size();
    compress2(packed.data(), &length, bytes.data(), bytes.size(), 9);
    packed.resize(length);
    return packed;
}

double PlainUncompress(const std::vector<Bytef>& packed, std::size_t size)
{
    const ThreadStopwatch watch;
    uLongf length = size;
    // The buffer is exactly the original size, which uncompress needs as room for the whole
    // output.
    const std::unique_ptr<Bytef[]> target(new Bytef[size]);
    uncompress(target.get(), &length, packed.data(), packed.size());
    benchmark::DoNotOptimize(length);
    return watch.Seconds();
}

// Each round inflates the bytes with the wrapper and then with plain zlib.
void WrapperDecompactBesidePlainUncompress(benchmark::State& state)
{
    const auto packed = Packed();
    const auto size = static_cast<std::int32_t>(SampleBytes().size());
    const CZlib zlib;
    CInputStream source;
    source.ConstructFrom(packed);
    TimeRatio ratio;
    for (auto _ : state) {
        const ThreadStopwatch watch;
        auto unpacked = zlib.Decompact(source, size);
        benchmark::DoNotOptimize(unpacked->Size());
        const double wrapper = watch.Seconds();
        ratio.Add(wrapper, PlainUncompress(packed, static_cast<std::size_t>(size)));
        state.SetIterationTime(wrapper);
    }
    ratio.Report(state, {"wrapper", "the wrapper's inflate"}, {"plain", "uncompress"}, kMostWrapperRatio);
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

BENCHMARK(WriterLongsAndStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderLongsAndStrings)->Unit(benchmark::kMillisecond);
// Fifteen fixed rounds give fifteen ratios for the median. Manual time makes the reported time the
// wrapper's.
BENCHMARK(WrapperCompactBesidePlainCompress2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(WrapperDecompactBesidePlainUncompress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
