#pragma once
// The full-screen view of the board, as the View menu opens it.

class FFullScreenDlg {
public:
    virtual ~FFullScreenDlg() = default;
    // Shows the view modally and returns when the user has closed it.
    virtual void Display() = 0;
};
