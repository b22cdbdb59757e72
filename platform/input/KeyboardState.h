#pragma once
// Which digit keys are held down now, main row or keypad. It watches the application's key
// events by physical key, so that a digit held with Shift, or on a layout that puts other
// characters on the digit row, still counts; auto-repeat is ignored, and everything is
// released when the program loses the focus (the release goes elsewhere then).
#include <QObject>

#include <map>

class KeyboardState final : public QObject {
public:
    // Watches the running application's events for as long as it lives.
    KeyboardState();
    ~KeyboardState() override;
    KeyboardState(const KeyboardState&) = delete;
    KeyboardState& operator=(const KeyboardState&) = delete;

    // True while the digit (0 to 9) is held on the main row; KeypadDown for the keypad.
    bool DigitDown(int digit) const { return Held(digit, false); }
    bool KeypadDown(int digit) const { return Held(digit, true); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Digit {
        int value = 0;
        bool keypad = false;
    };

    bool Held(int digit, bool keypad) const;

    // Held digits by the key that pressed them, so that the release finds its press
    // whatever character the key gives by then.
    std::map<quint64, Digit> held_;
};
