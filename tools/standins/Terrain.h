#pragma once
// Smooth pseudo-random landscapes for the stand-in boards: a height field made of value
// noise and territories made of jittered cells. Both depend on the seed alone, so every
// build draws the same pictures.
#include <cstdint>

class Terrain {
public:
    explicit Terrain(std::uint32_t seed) : seed_(seed) {}

    // Height in 0..1 at a point, with features about `scale` pixels wide.
    double Height(double x, double y, double scale) const;
    // The territory of a point: the nearest of one jittered centre per cell of the size.
    std::uint32_t Territory(int x, int y, int cell) const;
    // A number in 0..1 for a whole point of a layer.
    double Random(int x, int y, std::uint32_t layer) const;

    // A seed made of a text (the module's title).
    static std::uint32_t SeedOf(const char* text);

private:
    double Noise(double x, double y, std::uint32_t layer) const;
    std::uint32_t Hash(int x, int y, std::uint32_t layer) const;

    std::uint32_t seed_;
};
