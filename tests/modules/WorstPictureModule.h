#pragma once
// An installed module whose every picture costs the most that the program accepts for where
// it is shown, compiled by the built xkdc: its tokens' pictures, each a member of its own, in
// turn a bitmap and a GIF of 1024 x 1024 pixels, the largest progressive JPEG of noise and of
// one colour, and the largest JPEG of the most scans; the palette at its largest side, and
// the New Game picture the largest JPEG it accepts. Its starting game places a unit of every
// token on the board, side by side in rows, or all at one point, where every one is in view.
#include "core/ModuleDefinitionValues.h"

#include <string>

class TempDir;

struct WorstPictureModule {
    enum class Layout { SideBySide, Stacked };

    int tokens = 300;
    int unitSide = ModuleDefinitionValues::kMaxUnitSide;
    Layout layout = Layout::SideBySide;

    // The module's id in game files.
    static constexpr const char* kModuleId = "qxm_WORST_v1";

    // Writes the module's sources into the source folder and compiles them into the program
    // folder (named with a trailing "/") as "modules/worst.qxm"; false, with a test failure,
    // when xkdc refuses them.
    bool Install(const TempDir& source, const std::string& programFolder) const;
};
