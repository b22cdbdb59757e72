#pragma once
// Answers the modal windows and popup menus that real widgets open during a test, on the
// offscreen platform: each queued answer is given the next one that appears, once it shows.
// A modal window that appears with no answer queued is closed (as with Esc) and recorded,
// so that a test never hangs in a nested event loop.
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

class ModalAnswerer {
public:
    using Answer = std::function<void(QWidget& modal)>;

    ModalAnswerer();
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    void Queue(Answer answer);
    // The window titles (or, for a menu, its visible item texts joined by "|") in the order
    // they appeared.
    const std::vector<std::string>& Seen() const { return seen_; }
    // How many appeared with no answer queued.
    int Unanswered() const { return unanswered_; }
    bool AllAnswered() const { return answers_.empty(); }

    // Ready-made steps.
    static void PressKey(QWidget& widget, int key);
    static void ClickButton(QWidget& modal, const QString& text);
    static void ChooseMenuItem(QWidget& menu, const QString& text);

private:
    void Look();

    QTimer timer_;
    std::deque<Answer> answers_;
    std::vector<std::string> seen_;
    QWidget* answered_ = nullptr;
    int unanswered_ = 0;
};
