#pragma once
// Where the full-screen view puts the board's picture: shrunk by one factor to fit the
// window when it is too wide or too tall, never enlarged, and centred. Pixels throughout.

struct CSnapshotPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    // The placement of a picture in a window's client area; sizes must be above 0.
    static CSnapshotPlacement Fit(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight);

    bool operator==(const CSnapshotPlacement&) const = default;
};
