#pragma once
// The map text window, as the main window and the View menu drive it: a floating window
// in which the user reads and writes the active map's text. The window also hears the
// game events, as their third recipient.
class FMapTextWin {
public:
    virtual ~FMapTextWin() = default;
    // Creates the window, hidden, at its stored place. Once, by the main window's Load.
    virtual void Load() = 0;
    // Shows the window over the main window with the active map's text.
    virtual void Show() = 0;
    // Hides the window; text typed in it becomes an edit of the map first.
    virtual void Hide() = 0;
    // Destroys the window without taking its text.
    virtual void Unload() = 0;
    virtual bool Visible() const = 0;
};
