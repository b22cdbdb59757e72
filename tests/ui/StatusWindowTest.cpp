// The status line rule of the splash and progress windows, the About box and the two
// windows' labels.
#include "core/MMain.h"
#include "support/ManualClock.h"
#include "support/ModalAnswerer.h"
#include "ui/CStatusTiming.h"
#include "ui/frmProgress.h"
#include "ui/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <vector>

using namespace std::chrono_literals;

namespace {

class StatusTimingTest : public testing::Test {
protected:
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    // The times the waits were asked for; each wait lets 10 ms pass, as a wait that a
    // window event ends early.
    std::vector<std::chrono::nanoseconds> waits_;
    CStatusTiming timing_{clock_, [this](std::chrono::nanoseconds time) {
                              waits_.push_back(time);
                              clock_->Advance(10ms);
                          }};

    // The time the text appeared, from the start of the test.
    std::chrono::nanoseconds ShownAfter(const std::string& text, float minShowSecs, std::chrono::nanoseconds start)
    {
        timing_.Next(text, minShowSecs);
        return clock_->Now() - start;
    }
};

TEST_F(StatusTimingTest, EachTextWaitsForTheMinimumOfTheOneBeforeIt)
{
    const auto start = clock_->Now();
    struct Row {
        const char* text;
        float minShowSecs;
        std::chrono::milliseconds shownAfter;
    };
    const Row rows[] = {
        {"Initializing...", 0.2f, 0ms},    // the first text shows at once, whatever it asks
        {"Loading module A", 0.1f, 200ms}, // waits out the 0.2 s of the first
        {"Loading module B", 0.0f, 300ms}, // waits out the 0.1 s of the second
        {"Finished...", 0.2f, 300ms},      // the third asked for nothing
        {"", 0.2f, 500ms},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ShownAfter(row.text, row.minShowSecs, start), row.shownAfter) << row.text;
    }
}

TEST_F(StatusTimingTest, ResetShowsTheNextTextAtOnceAndTimeAlreadyPassedCounts)
{
    timing_.Next("one", 5.0f);
    timing_.Reset();
    timing_.Next("two", 0.2f);
    EXPECT_TRUE(waits_.empty());
    clock_->Advance(150ms);
    timing_.Next("three", 0.0f);
    // Each wait asks for the time that is left.
    EXPECT_EQ(waits_, (std::vector<std::chrono::nanoseconds>{50ms, 40ms, 30ms, 20ms, 10ms}));
}

TEST_F(StatusTimingTest, TextsWithoutATimeArePaintedOncePerIntervalAndTheLastIsLeftPending)
{
    struct Row {
        const char* text;
        float minShowSecs;
        std::chrono::milliseconds before; // time that passes before the text comes
        bool painted;
    };
    const Row rows[] = {
        {"Loading Unit 1 of 5...", 0.0f, 0ms, true}, // the first text after Reset
        {"Loading Unit 2 of 5...", 0.0f, 10ms, false},
        {"Loading Unit 3 of 5...", 0.0f, 29ms, false},
        {"Loading Unit 4 of 5...", 0.0f, 1ms, true}, // 40 ms after the last paint
        {"Loading Unit 5 of 5...", 0.0f, 39ms, false},
        {"Module loaded", 0.1f, 0ms, true}, // a text meant to be read
        {"Next", 0.0f, 0ms, true},          // came after the 100 ms wait
        {"Again", 0.0f, 0ms, false},
    };
    for (const Row& row : rows) {
        clock_->Advance(row.before);
        timing_.Next(row.text, row.minShowSecs);
        EXPECT_EQ(timing_.PaintNow(), row.painted) << row.text;
        EXPECT_EQ(timing_.PaintPending(), !row.painted) << row.text;
    }
    timing_.Reset();
    EXPECT_FALSE(timing_.PaintPending());
    timing_.Next("Please Wait...", 0.0f);
    EXPECT_TRUE(timing_.PaintNow());
}

TEST_F(StatusTimingTest, AmpersandsAreDoubledSoThatTheyShow)
{
    EXPECT_EQ(timing_.Next("Salt & Pepper", 0), "Salt && Pepper");
    EXPECT_EQ(timing_.Next("&&", 0), "&&&&");
    EXPECT_EQ(timing_.Next("plain", 0), "plain");
}

TEST(SplashTest, VersionLineAndNotice)
{
    EXPECT_EQ(frmSplash::VersionText(), "Zentavo Version 1.4.02");
    const std::string notice = frmSplash::NoticeText(2031);
    const auto firstLine = notice.substr(0, notice.find('\n'));
    EXPECT_TRUE(firstLine.ends_with("2031")) << firstLine;
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 2);
}

QLabel* LabelShowing(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return label;
            }
        }
    }
    return nullptr;
}

TEST(SplashTest, StartUpSplashShowsTheStatusLineAndNoOkButton)
{
    frmSplash splash(std::make_shared<ManualClock>());
    splash.Load();
    splash.Show();
    splash.UpdateStatus("Loading Salt & Pepper", 0);
    EXPECT_EQ(splash.VersionLine(), "Zentavo Version 1.4.02");
    EXPECT_TRUE(splash.StatusVisible());
    EXPECT_FALSE(splash.OkVisible());
    // The label shows the ampersand itself, with no access key.
    EXPECT_NE(LabelShowing("Loading Salt & Pepper"), nullptr);
    splash.Hide();
    splash.Unload();
    EXPECT_FALSE(splash.IsLoaded());
    splash.Unload(); // unloading twice does nothing
}

TEST(SplashTest, AboutBoxShowsOkAndNoStatusAndClosesWithOkEnterAndEscape)
{
    CreateApp();
    frmSplash about;
    ModalAnswerer answerer;
    answerer.Queue([&](QWidget& modal) {
        EXPECT_TRUE(about.OkVisible());
        EXPECT_FALSE(about.StatusVisible());
        EXPECT_EQ(modal.size(), QSize(382, 282));
        ModalAnswerer::ClickButton(modal, "&OK");
    });
    answerer.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Return); });
    answerer.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Escape); });
    for (int time = 0; time < 3; ++time) {
        about.Display();
    }
    EXPECT_TRUE(answerer.AllAnswered());
    EXPECT_TRUE(about.IsLoaded()); // closing only hides it
    DisposeApp();
}

TEST(ProgressWindowTest, ShowStartsWithPleaseWaitAndTimingAfresh)
{
    auto clock = std::make_shared<ManualClock>();
    frmProgress progress(clock);
    progress.Unload(); // never loaded: nothing happens
    progress.Load();
    progress.Show();
    EXPECT_TRUE(progress.IsVisible());
    EXPECT_EQ(progress.Status(), "Please Wait...");
    progress.UpdateStatus("Loading images", 0);
    EXPECT_EQ(progress.Status(), "Loading images");
    progress.UpdateStatus("A & B", 0);
    EXPECT_EQ(progress.Status(), "A && B");
    progress.Hide();
    EXPECT_FALSE(progress.IsVisible());
    progress.Unload();
    EXPECT_FALSE(progress.IsLoaded());
}

} // namespace

namespace {

// Records the text of the label at each of its paints.
class PaintLog final : public QObject {
public:
    explicit PaintLog(QLabel& label) : label_(label) { label.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &label_ && event->type() == QEvent::Paint) {
            painted.push_back(label_.text().toStdString());
        }
        return false;
    }
    std::vector<std::string> painted;

private:
    QLabel& label_;
};

} // namespace

TEST(ProgressWindowTest, QuickTextsArePaintedOncePerIntervalAndTheLastBeforeTheWindowGoes)
{
    auto clock = std::make_shared<ManualClock>();
    frmProgress progress(clock);
    progress.Show();
    progress.UpdateStatus("Loading the Map...", 0);
    QLabel* label = LabelShowing("Loading the Map...");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(label->window()));
    PaintLog log(*label);
    for (int unit = 1; unit <= 100; ++unit) {
        clock->Advance(1ms);
        progress.UpdateStatus("Loading Unit " + std::to_string(unit) + " of 100...", 0);
    }
    progress.Hide();
    EXPECT_EQ(log.painted, (std::vector<std::string>{"Loading Unit 40 of 100...", "Loading Unit 80 of 100...",
                                                     "Loading Unit 100 of 100..."}));
    progress.Unload();
}
