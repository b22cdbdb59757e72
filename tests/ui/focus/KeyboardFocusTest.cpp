// The built korvel in real windows on a screen of its own, driven with the keyboard alone:
// after the program starts, and after each window that comes and goes in front of the main
// window (file dialogs, the message boxes that follow them, the full-screen view), the next
// key reaches the main window, whose menus open by their access keys. Without a window
// manager nobody but the program hands the keyboard on; under openbox the window manager
// does it too. The test never clicks a window and never moves the keyboard focus itself: it
// only reads which window the X server gives the keys to. It reads no picture, so the
// machine's fonts do not matter.
#include "support/TempDir.h"
#include "support/VirtualScreen.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>

namespace {

// How long one step may take on a slow, loaded machine.
constexpr int kStepTimeout = 60000;

enum class Desktop { NoWindowManager, Openbox };

std::string Name(Desktop desktop)
{
    return desktop == Desktop::Openbox ? "Openbox" : "NoWindowManager";
}

void PrintTo(Desktop desktop, std::ostream* out)
{
    *out << Name(desktop);
}

// A program started on the screen, ended with the test.
class Started {
public:
    Started() = default;
    ~Started()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(kStepTimeout)) {
                process_.kill();
                process_.waitForFinished();
            }
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    QProcess& Process() { return process_; }
    // What the program printed so far, to tell why a step failed.
    std::string Output() { return process_.readAll().toStdString(); }

private:
    QProcess process_;
};

class KeyboardAfterAWindowCloses : public testing::TestWithParam<Desktop> {
protected:
    KeyboardAfterAWindowCloses()
    {
        std::filesystem::copy(KORVEL_MODULES, home_.Path() + "modules");
        std::filesystem::create_directories(files_);
    }

    // korvel with the test's program folder and settings, in the files folder, and its main
    // window once it shows; under openbox once openbox has taken the screen.
    bool Start()
    {
        QProcessEnvironment environment = screen_.Environment(QProcessEnvironment::systemEnvironment());
        environment.remove("SESSION_MANAGER");
        if (GetParam() == Desktop::Openbox && !StartOpenbox(environment)) {
            return false;
        }
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("KORVEL_HOME", QString::fromStdString(home_.Path()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config_.Path()));
        QProcess& program = korvel_.Process();
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(files_));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(KORVEL_PATH, {});
        QStringList found;
        if (!QTest::qWaitFor([&] { return !(found = Windows({"--name", "^ Zentavo$"})).isEmpty(); }, kStepTimeout)) {
            return false;
        }
        main_ = found.front();
        return true;
    }

    // openbox with a configuration of the test's own, once it manages the screen: then it
    // has told the screen how many desktops it offers.
    bool StartOpenbox(const QProcessEnvironment& environment)
    {
        const std::string rc = config_.WriteFile(
            "rc.xml", "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\"/>\n");
        QProcess& openbox = openbox_.Process();
        openbox.setProcessEnvironment(environment);
        openbox.setProcessChannelMode(QProcess::MergedChannels);
        openbox.start("openbox", {"--sm-disable", "--config-file", QString::fromStdString(rc)});
        return QTest::qWaitFor(
                   [&] {
                       return screen_.Xdotool({"get_num_desktops"}).has_value() ||
                              openbox.state() == QProcess::NotRunning;
                   },
                   kStepTimeout) &&
               openbox.state() == QProcess::Running;
    }

    // The ids of the shown windows that the search finds.
    QStringList Windows(const QStringList& search) const
    {
        return screen_.Xdotool(QStringList{"search", "--onlyvisible"} + search)
            .value_or(QString())
            .split('\n', Qt::SkipEmptyParts);
    }

    // The program's shown windows other than the main window: its dialogs, message boxes,
    // menus.
    QStringList OtherWindows() const
    {
        QStringList windows = Windows({"--classname", "^korvel$"});
        windows.removeAll(main_);
        return windows;
    }

    // The window that the X server gives the keys to: a program's window, the screen's root
    // window, or nothing when the keys follow the pointer.
    QString Focused() const { return screen_.Xdotool({"getwindowfocus"}).value_or(QString()).trimmed(); }

    bool TakesTheKeys(const QString& window) const
    {
        return QTest::qWaitFor([&] { return Focused() == window; }, kStepTimeout);
    }

    bool Keys(const QString& keys) const { return screen_.Xdotool({"key", keys}).has_value(); }

    // The window that came in front of the main window, once it has the keyboard; empty when
    // none came or it did not take the keys. The main window and all else shows nothing else
    // then.
    QString Front() const
    {
        QStringList windows;
        const bool came = QTest::qWaitFor([&] { return (windows = OtherWindows()).size() == 1; }, kStepTimeout);
        return came && TakesTheKeys(windows.front()) ? windows.front() : QString();
    }

    bool Gone(const QString& window) const
    {
        return QTest::qWaitFor([&] { return !OtherWindows().contains(window); }, kStepTimeout);
    }

    // Types into the first box of the window in front (after all that it holds is chosen),
    // presses Return and waits until the window has gone.
    bool Answer(const QString& text = {}) const
    {
        const QString window = Front();
        if (window.isEmpty()) {
            return false;
        }
        if (!text.isEmpty() && !(Keys("ctrl+a") && screen_.Xdotool({"type", text}))) {
            return false;
        }
        return Keys("Return") && Gone(window);
    }

    // Presses Return in the message box in front, which the program titles with its name,
    // and waits until it has gone.
    bool AnswerMessage() const
    {
        const QString window = Front();
        return !window.isEmpty() &&
               screen_.Xdotool({"getwindowname", window}).value_or(QString()).trimmed() == "Zentavo" &&
               Keys("Return") && Gone(window);
    }

    // The main window has the keyboard: its File menu opens with Alt+F, and closes with Esc.
    void ExpectTheMainWindowTakesTheKeys(const std::string& after)
    {
        ASSERT_TRUE(TakesTheKeys(main_)) << "after " << after << " the keyboard is on "
                                         << (Focused().isEmpty() ? std::string("no window") : Focused().toStdString())
                                         << ", not on the main window " << main_.toStdString() << "; see "
                                         << Keep("keyboard");
        ASSERT_TRUE(OtherWindows().isEmpty());
        ASSERT_TRUE(Keys("alt+f") && QTest::qWaitFor([&] { return OtherWindows().size() == 1; }, kStepTimeout))
            << "after " << after << " Alt+F opens no menu";
        ASSERT_TRUE(Keys("Escape") && QTest::qWaitFor([&] { return OtherWindows().isEmpty(); }, kStepTimeout))
            << "the File menu stays open";
    }

    // A menu's command by the letters that the captions underline; true once the menu has
    // gone.
    bool Choose(const QString& menu, const QString& item) const
    {
        QStringList windows;
        return Keys("alt+" + menu) &&
               QTest::qWaitFor([&] { return (windows = OtherWindows()).size() == 1; }, kStepTimeout) && Keys(item) &&
               Gone(windows.front());
    }

    // A new game of the first module that the New Game dialog offers, once the main window
    // shows it.
    bool NewGame()
    {
        return Choose("f", "n") && Answer() &&
               QTest::qWaitFor(
                   [&] {
                       return !Windows({"--name", "^ .* - Zentavo \\["}).isEmpty();
                   },
                   kStepTimeout);
    }

    // The screen as it shows now, kept for whoever looks into a failure, and the name of the
    // window that has the keyboard.
    std::string Keep(const std::string& what) const
    {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("focus-") + test.name() + "-" + what + ".png";
        std::replace(name.begin(), name.end(), '/', '-');
        const std::filesystem::path path = std::filesystem::current_path() / name;
        screen_.Shot().save(QString::fromStdString(path.string()));
        return path.string() + " (the keyboard on '" +
               screen_.Xdotool({"getwindowfocus", "getwindowname"}).value_or(QString()).trimmed().toStdString() + "')";
    }

    VirtualScreen screen_{1024, 768};
    TempDir home_;
    TempDir config_;
    TempDir out_;
    const std::string files_ = out_.Path() + "files";
    Started openbox_;
    Started korvel_;
    QString main_;
};

TEST_P(KeyboardAfterAWindowCloses, TheProgramStarts)
{
    ASSERT_FALSE(screen_.Display().isEmpty()) << "Xvfb did not start";
    ASSERT_TRUE(Start()) << "no main window: " << korvel_.Output();
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the start"));
    ASSERT_TRUE(NewGame()) << "no new game: " << korvel_.Output();
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("New Game"));
}

TEST_P(KeyboardAfterAWindowCloses, TheMessageThatAFileIsNoGameIsAnswered)
{
    ASSERT_FALSE(screen_.Display().isEmpty()) << "Xvfb did not start";
    out_.WriteFile("files/notes.txt", "no game\n");
    ASSERT_TRUE(Start()) << "no main window: " << korvel_.Output();
    ASSERT_TRUE(TakesTheKeys(main_));
    ASSERT_TRUE(Choose("f", "o") && Answer("notes.txt")) << "no Open dialog";
    ASSERT_TRUE(AnswerMessage()) << "no message that the file is no game"
                                 << "; see " << Keep("not-a-game");
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the message that the file is no game"));
}

TEST_P(KeyboardAfterAWindowCloses, TheMessageThatASaveFailedIsAnswered)
{
    ASSERT_FALSE(screen_.Display().isEmpty()) << "Xvfb did not start";
    ASSERT_TRUE(Start()) << "no main window: " << korvel_.Output();
    ASSERT_TRUE(TakesTheKeys(main_) && NewGame()) << "no new game: " << korvel_.Output();
    // The dialog opens in the program's folder of files; a game saved there once it has gone
    // is written nowhere, whoever runs the test (root may write into a read-only folder).
    ASSERT_TRUE(TakesTheKeys(main_) && Choose("f", "a")) << "no Save As dialog";
    ASSERT_FALSE(Front().isEmpty()) << "no Save As dialog with the keyboard";
    std::filesystem::remove_all(files_);
    ASSERT_TRUE(Answer("turn 1")) << "the Save As dialog did not take the name";
    ASSERT_TRUE(AnswerMessage()) << "no message that the save failed"
                                 << "; see " << Keep("save-failed");
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the message that the save failed"));
}

TEST_P(KeyboardAfterAWindowCloses, BothMessagesOfInstallModuleAreAnswered)
{
    ASSERT_FALSE(screen_.Display().isEmpty()) << "Xvfb did not start";
    // An installed module once more, whose replacement is refused, and under a new name.
    const std::string modules = home_.Path() + "modules/";
    const auto installed = std::filesystem::directory_iterator(modules);
    ASSERT_NE(installed, std::filesystem::directory_iterator());
    const std::filesystem::path module = installed->path();
    const QString again = QString::fromStdString(module.filename().string());
    std::filesystem::copy_file(module, files_ + "/" + again.toStdString());
    std::filesystem::copy_file(module, files_ + "/added.qxm");
    ASSERT_TRUE(Start()) << "no main window: " << korvel_.Output();
    ASSERT_TRUE(TakesTheKeys(main_));

    ASSERT_TRUE(Choose("t", "i") && Answer(again)) << "no Install Module dialog";
    ASSERT_TRUE(AnswerMessage()) << "no question whether to replace the module"
                                 << "; see " << Keep("replace"); // Return answers No
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the question whether to replace a module"));

    ASSERT_TRUE(Choose("t", "i") && Answer("added.qxm")) << "no Install Module dialog";
    ASSERT_TRUE(AnswerMessage()) << "no message to restart"
                                 << "; see " << Keep("restart");
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the message to restart"));

    // The messages were those two: at the end the new module is installed, and nothing else.
    ASSERT_TRUE(Choose("f", "x") && korvel_.Process().waitForFinished(kStepTimeout)) << "korvel did not end";
    EXPECT_TRUE(std::filesystem::exists(modules + "added.qxm"));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(modules), std::filesystem::directory_iterator()),
        std::distance(std::filesystem::directory_iterator(KORVEL_MODULES), std::filesystem::directory_iterator()) + 1);
}

TEST_P(KeyboardAfterAWindowCloses, TheFullScreenViewEndsWithEsc)
{
    ASSERT_FALSE(screen_.Display().isEmpty()) << "Xvfb did not start";
    ASSERT_TRUE(Start()) << "no main window: " << korvel_.Output();
    ASSERT_TRUE(TakesTheKeys(main_) && NewGame()) << "no new game: " << korvel_.Output();
    ASSERT_TRUE(TakesTheKeys(main_) && Choose("v", "f")) << "no View menu";
    const QString view = Front();
    ASSERT_FALSE(view.isEmpty()) << "no full-screen view with the keyboard";
    ASSERT_TRUE(Keys("Escape") && Gone(view)) << "Esc did not end the full-screen view";
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the full-screen view"));
}

INSTANTIATE_TEST_SUITE_P(KeyboardFocus, KeyboardAfterAWindowCloses,
                         testing::Values(Desktop::NoWindowManager, Desktop::Openbox),
                         [](const testing::TestParamInfo<Desktop>& desktop) { return Name(desktop.param); });

} // namespace
