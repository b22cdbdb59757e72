// Every text at the edge of the parser's limits, accepted or refused, is read in time linear
// in what the limits count it to cost and, when accepted, within the memory that the limits
// promise: each is parsed in a process of its own beside a yardstick of the same kind of
// work, the costliest definition there is, and held to a multiple of the yardstick's
// processor time for its share of the yardstick's cost or bytes. Processor time, not wall
// time, and a yardstick measured alongside, keep the bound whatever else the machine runs.
#include "support/EdgeTexts.h"
#include "support/ParseMeasure.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr double kMostParserMiB = 300;
// Each kind of part costs the parser its own time for what the limits count; the slowest
// of those the limits hold (tags of every attribute) was seen to take 1.6 times the
// yardstick's. What grows faster than the text (a dictionary of too many names, a construct
// looked for again and again) takes many times that at these sizes.
constexpr double kMostTimesTheYardstick = 4;

class XmlParseBound : public testing::TestWithParam<EdgeText> {};

TEST_P(XmlParseBound, ParsesInLinearTimeAndWithinItsMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own time and memory hide the parser's";
#else
    const auto yardstick = ParseMeasure::InChild([] { return EdgeTexts::All().front().make(); });
    const auto measured = ParseMeasure::InChild(GetParam().make);
    ASSERT_TRUE(yardstick && measured);
    ASSERT_FALSE(yardstick->refused);
    const double most = measured->MostSeconds(*yardstick, kMostTimesTheYardstick);
    RecordProperty("cpu_s", std::to_string(measured->cpuSeconds));
    RecordProperty("bound_s", std::to_string(most));
    RecordProperty("parser_MiB", std::to_string(measured->ParserMiB()));
    std::printf("%s: %.1f MiB %s, %.3f s of processor time (bound %.3f), parser %.1f MiB; yardstick %.3f s\n",
                GetParam().name.c_str(), measured->textMiB, measured->refused ? "refused" : "parsed",
                measured->cpuSeconds, most, measured->ParserMiB(), yardstick->cpuSeconds);
    EXPECT_LE(measured->cpuSeconds, most);
    if (!measured->refused) {
        EXPECT_LE(measured->ParserMiB(), kMostParserMiB);
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(EdgeTexts, XmlParseBound, testing::ValuesIn(EdgeTexts::All()),
                         [](const testing::TestParamInfo<EdgeText>& edge) { return edge.param.name; });

} // namespace
