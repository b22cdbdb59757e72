// New Game and the first paint of the board and the palette of a module whose every picture
// costs the most that the program accepts for where it is shown, in the real program
// (offscreen), in a process of its own: the process peaks under 300 MB. The peak does not
// depend on the machine's load, the processor time does: it is only printed.
#include "WorstPictureModule.h"

#include "support/ProgramHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// 300 MB, in the MiB of the process's status.
constexpr double kMostPeakMiB = 300e6 / (1 << 20);
// The token pictures take turns among this many kinds (WorstPictureModule).
constexpr int kPictureKinds = 5;

// The figures that the measuring process printed: all pictures shown (1 or 0), processor
// seconds, peak MiB, peak MiB once started; none when it failed.
std::vector<double> MeasuredFirstPaint(const std::string& programFolder)
{
    QProcess process;
    process.start(QStringLiteral(FIRST_PAINT_PATH),
                  {QString::fromStdString(programFolder), QString::number(kPictureKinds)});
    // No time limit: a loaded machine may run slowly, and the test runner ends a hung test.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "the measuring process failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    const std::string output = process.readAllStandardOutput().toStdString();
    std::vector<double> figures;
    for (const char* next = output.data(); next < output.data() + output.size(); ++next) {
        double figure = 0;
        const auto [end, error] = std::from_chars(next, output.data() + output.size(), figure);
        if (error != std::errc()) {
            break;
        }
        figures.push_back(figure);
        next = end;
    }
    return figures;
}

} // namespace

TEST(WorstPicturesPeakTest, NewGameAndTheFirstPaintOfTheCostliestPicturesPeakUnder300MB)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own memory hides the program's";
#else
    const TempDir source;
    const ProgramHome home;
    const WorstPictureModule module;
    ASSERT_TRUE(module.Install(source, home.Path()));
    const std::vector<double> figures = MeasuredFirstPaint(home.Path());
    ASSERT_EQ(figures.size(), 4u);
    std::printf("%d tokens of %d-pixel units: New Game and the first paint %.2f s of processor time, peak %.1f MiB "
                "(%.1f MiB once started)\n",
                module.tokens, module.unitSide, figures[1], figures[2], figures[3]);
    EXPECT_EQ(figures[0], 1) << "no game started, or a kind of picture did not show";
    EXPECT_LE(figures[2], kMostPeakMiB);
#endif
}
