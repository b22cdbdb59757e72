#pragma once
// The module that the board benchmarks play: three tokens "T1" to "T3" of one category, each
// with a square unit picture of a colour of its own, and the map picture given.
#include "model/TestContext.h"

#include <memory>

class Picture;

// Masked pictures are a coloured square on a magenta border that the mask colour leaves out.
std::shared_ptr<TestContext> ThreeTokenModule(int pictureSize, bool masked, std::shared_ptr<Picture> map);
