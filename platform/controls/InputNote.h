#pragma once
// A short note under a box that tells the user why something typed or pasted did not
// appear; above the box when under it the note would cover another control of the window
// (the box below, which the user may want to read or click next) and above it would not.
// It floats as a tool tip does, but stays until the time is up, the box loses the
// focus or another note replaces it: the key that caused it is still being released. The
// box owns it.
#include <QObject>
#include <QTimer>

#include <string>

class QLabel;
class QRect;
class QWidget;

class InputNote final : public QObject {
public:
    // How long a note stays up.
    static constexpr int kShownMilliseconds = 6000;

    explicit InputNote(QWidget& box);

    // Shows the text under (or over) the box, at the point x pixels from its left edge.
    void Show(const std::string& text, int x);
    void Hide();
    // The text while the note is up, else "".
    std::string Shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the note at this place on the screen would hide a control of the box's window
    // that the user can use, or leave the screen.
    bool Covers(const QRect& place) const;

    QWidget& box_;
    QLabel* label_;
    QTimer timer_;
};
