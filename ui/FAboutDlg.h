#pragma once
// The About box of the Help menu: the splash picture with the version and the product
// notice and an OK button, shown modally over the main window.
class FAboutDlg {
public:
    virtual ~FAboutDlg() = default;
    // Returns when the box has been closed (OK, Enter or Escape).
    virtual void Display() = 0;
};
