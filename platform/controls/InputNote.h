#pragma once
// A short note under a box that tells the user why something typed or pasted did not
// appear. It floats as a tool tip does, but stays until the time is up, the box loses the
// focus or another note replaces it: the key that caused it is still being released. The
// box owns it.
#include <QObject>
#include <QTimer>

#include <string>

class QLabel;
class QWidget;

class InputNote final : public QObject {
public:
    // How long a note stays up.
    static constexpr int kShownMilliseconds = 6000;

    explicit InputNote(QWidget& box);

    // Shows the text under the box, below the point at x pixels from its left edge.
    void Show(const std::string& text, int x);
    void Hide();
    // The text while the note is up, else "".
    std::string Shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& box_;
    QLabel* label_;
    QTimer timer_;
};
