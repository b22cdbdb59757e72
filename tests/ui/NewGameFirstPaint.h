#pragma once
// New Game of the one module of a program folder and the first paint of what it shows, as
// the real program runs them (offscreen), measured in the process that runs them: it must be
// one of their own, so that its peak memory is theirs.
#include <string>

struct FirstPaintFigures {
    bool started = false;      // New Game started a game
    bool decoded = false;      // a unit of each of the module's first tokens shows its picture
    double cpuSeconds = 0;     // the process's processor time of New Game and the paint
    double peakMiB = 0;        // the process's peak resident memory, from start-up to the paint's end
    double startedPeakMiB = 0; // of that, the peak once the program had started
};

// Starts the program in the folder, plays File > New Game of its one module, and paints the
// main window once with the board and the palette; then asks the unit list for the pictures
// of the module's first kinds tokens ("t1" on) to see that they decode.
FirstPaintFigures NewGameAndFirstPaint(const std::string& programFolder, int kinds);
