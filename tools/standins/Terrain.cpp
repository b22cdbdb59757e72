/*
 * Builds every landscape value from one integer hash of (seed, x, y, layer). Random scales that
 * hash to 0..1, and Noise blends four corner values with a smoothstep. Height sums five octaves of
 * Noise, and Territory picks the nearest of nine jittered cell centres. Distinct layer numbers
 * keep the uses apart, so the same point gives unrelated values for each purpose.
 */
#include "Terrain.h"

#include <cmath>
#include <limits>

namespace {

double Smooth(double t)
{
    // This is a smoothstep curve: 0 at 0, 1 at 1, with zero slope at both ends, so the blended
    // noise shows no creases at cell edges. For example, t = 0.5 gives 0.5.
    return t * t * (3 - 2 * t);
}

} // namespace

std::uint32_t Terrain::Hash(int x, int y, std::uint32_t layer) const
{
    // The layer and each coordinate are multiplied by their own odd constant before mixing. The
    // shift, xor and multiply rounds that follow then spread every input bit over the result.
    std::uint32_t h = seed_ ^ (layer * 0x9E3779B9U);
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6BU;
    h = (h << 13 | h >> 19) * 5U + 0xE6546B64U;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35U;
    h ^= h >> 16;
    h *= 0x7FEB352DU;
    h ^= h >> 15;
    h *= 0x846CA68BU;
    h ^= h >> 16;
    return h;
}

double Terrain::Random(int x, int y, std::uint32_t layer) const
{
    // Dividing by 2^32 puts the result in [0, 1), never reaching 1.
    return Hash(x, y, layer) / 4294967296.0;
}

double Terrain::Noise(double x, double y, std::uint32_t layer) const
{
    // floor, unlike truncation, keeps negative coordinates in the right cell: -0.5 lies in cell -1
    // with fraction 0.5.
    const double cellX = std::floor(x);
    const double cellY = std::floor(y);
    const int ix = static_cast<int>(cellX);
    const int iy = static_cast<int>(cellY);
    const double fx = Smooth(x - cellX);
    const double fy = Smooth(y - cellY);
    const double top = Random(ix, iy, layer) + (Random(ix + 1, iy, layer) - Random(ix, iy, layer)) * fx;
    const double bottom = Random(ix, iy + 1, layer) + (Random(ix + 1, iy + 1, layer) - Random(ix, iy + 1, layer)) * fx;
    return top + (bottom - top) * fy;
}

double Terrain::Height(double x, double y, double scale) const
{
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    // Each octave halves both the feature size and the weight. For scale 64 the octaves use 64,
    // 32, 16, 8 and 4 pixels with weights 1, 0.5, 0.25, 0.125 and 0.0625. Dividing by their sum,
    // 1.9375, keeps the result in 0..1.
    for (std::uint32_t octave = 0; octave < 5; ++octave) {
        sum += amplitude * Noise(x / scale, y / scale, octave);
        weight += amplitude;
        amplitude *= 0.5;
        scale *= 0.5;
    }
    return sum / weight;
}

std::uint32_t Terrain::Territory(int x, int y, int cell) const
{
    // Integer division truncates toward zero, so for non-negative coordinates this gives the
    // point's own cell. The loop then checks that cell and its eight neighbours.
    const int cellX = x / cell;
    const int cellY = y / cell;
    double nearest = std::numeric_limits<double>::max();
    std::uint32_t territory = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = cellX + dx;
            const int cy = cellY + dy;
            // Layers 100 and 101 jitter each cell's centre to between 0.15 and 0.85 of a cell from
            // its corner. A Random of 0.5 puts the centre at the cell's middle.
            const double centreX = (cx + 0.15 + 0.7 * Random(cx, cy, 100)) * cell;
            const double centreY = (cy + 0.15 + 0.7 * Random(cx, cy, 101)) * cell;
            const double distance = std::hypot(centreX - x, centreY - y);
            if (distance < nearest) {
                nearest = distance;
                // The id is the winning cell's hash on layer 102, so all points nearest the same
                // centre share an id. Only a strictly smaller distance replaces the winner, so
                // ties keep the first cell found.
                territory = Hash(cx, cy, 102);
            }
        }
    }
    return territory;
}

std::uint32_t Terrain::SeedOf(const char* text)
{
    std::uint32_t hash = 2166136261U; // FNV-1a
    for (; *text != '\0'; ++text) {
        hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619U;
    }
    return hash;
}
