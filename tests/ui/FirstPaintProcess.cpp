// The process of its own that measures New Game and the first paint of the one module of a
// program folder (NewGameFirstPaint.h): started with the folder and the number of picture
// kinds to see decoded, it prints, in one line and "." the decimal point in any locale,
// whether a game started and the pictures decoded (1 or 0), the processor seconds, the peak
// and the peak once started in MiB.
#include "NewGameFirstPaint.h"

#include <QApplication>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Figure(double value)
{
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program folder> <picture kinds>\n", argv[0]);
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const FirstPaintFigures figures = NewGameAndFirstPaint(argv[1], std::atoi(argv[2]));
    std::printf("%d %s %s %s\n", figures.started && figures.decoded ? 1 : 0, Figure(figures.cpuSeconds).c_str(),
                Figure(figures.peakMiB).c_str(), Figure(figures.startedPeakMiB).c_str());
    return 0;
}
