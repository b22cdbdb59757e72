#pragma once
// Watches a game for maps it loses from here on: work that locks maps, and so may read them
// back from their cache files, asks it afterwards whether one of them came back empty.
class CGame;

class CMapLossWatch {
public:
    // Without a game there is nothing to lose.
    explicit CMapLossWatch(const CGame* game);

    // Whether the game has lost a map since the watch began.
    bool MapLost() const;

private:
    const CGame* game_;
    int lossesBefore_;
};
