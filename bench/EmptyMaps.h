#pragma once
// Grows a game to many maps for the benchmarks and tools that time a game of many maps.
class CGame;

// Appends empty maps, named "Map <number>", to the active group until it holds the count,
// and makes the last one active.
void AppendEmptyMaps(CGame& game, int mapsInGroup);
