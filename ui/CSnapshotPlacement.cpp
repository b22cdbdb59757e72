#include "ui/CSnapshotPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

int Round(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The factor that one side needs to fit: below 1 only when the picture is the larger.
double FactorOf(int client, int picture)
{
    return client < picture ? static_cast<double>(client) / picture : 1.0;
}

} // namespace

CSnapshotPlacement CSnapshotPlacement::Fit(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight)
{
    const double factor = std::min(FactorOf(clientWidth, pictureWidth), FactorOf(clientHeight, pictureHeight));
    CSnapshotPlacement placement;
    placement.Width = Round(pictureWidth * factor);
    placement.Height = Round(pictureHeight * factor);
    placement.Left = Round((clientWidth - placement.Width) / 2.0);
    placement.Top = Round((clientHeight - placement.Height) / 2.0);
    return placement;
}
