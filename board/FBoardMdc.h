#pragma once
// The board window as the main window and the full-screen view reach it: showing it, the
// map's size in twips, the update lock that holds back redrawing during a batch of changes,
// and the board's picture for export. The window also hears the game events, as their
// second recipient.
class PictureBox;

class FBoardMdc {
public:
    virtual ~FBoardMdc() = default;
    // Creates the window and its controls, hidden. Called once.
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Unload() = 0;
    // The window's size in twips: the map picture's size.
    virtual float Height() const = 0;
    virtual float Width() const = 0;
    // While above 0, events that change the board only note that they came; lowering it
    // to 0 after such events rebuilds the board once.
    virtual int UpdateLock() const = 0;
    virtual void SetUpdateLock(int value) = 0;
    // Draws the map with its units, labels and arrows into the box and leaves it there as
    // the box's picture.
    virtual void PaintToPbox(PictureBox& box) = 0;
};
