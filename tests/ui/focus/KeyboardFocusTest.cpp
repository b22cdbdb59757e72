// The built korvel in real windows on a screen of its own, driven with the keyboard alone:
// after the program starts (also with a game that brings its Map Text window up), and after
// each window that comes and goes in front of the main window (file dialogs, the message
// boxes that follow them or that tell of a lost map, the full-screen view), the next key
// reaches the main window, whose menus open by their access keys. Without a window manager
// nobody but the program hands the keyboard on; under openbox the window manager does it
// too. The test never clicks a window and never moves the keyboard focus itself: it only
// reads which window the X server gives the keys to. It reads no picture, so the machine's
// fonts do not matter. A step that fails says what became of openbox and korvel.
#include "core/CIdMaker.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "support/FirstModuleGame.h"
#include "support/TempDir.h"
#include "support/VirtualScreen.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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
    explicit Started(std::string name) : name_(std::move(name)) {}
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

    // Whether it runs, or how it ended, and all it printed: to tell why a step failed.
    std::string Report()
    {
        if (process_.program().isEmpty()) {
            return name_ + " was not started";
        }
        // Takes in an end that has not been noticed yet.
        process_.waitForFinished(0);
        output_ += process_.readAll();
        std::string state;
        if (process_.state() != QProcess::NotRunning) {
            state = "runs";
        } else if (process_.error() == QProcess::FailedToStart) {
            state = "did not start (" + process_.errorString().toStdString() + ")";
        } else if (process_.exitStatus() == QProcess::CrashExit) {
            state = "was killed (" + process_.errorString().toStdString() + ")";
        } else {
            state = "ended with status " + std::to_string(process_.exitCode());
        }
        return name_ + " " + state + "; " +
               (output_.isEmpty() ? "it printed nothing" : "it printed:\n" + output_.toStdString());
    }

private:
    std::string name_;
    QProcess process_;
    QByteArray output_;
};

// korvel's program folder while the test writes a game itself, as korvel would.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& path)
    {
        if (const char* previous = std::getenv("KORVEL_HOME")) {
            previous_ = previous;
        }
        ::setenv("KORVEL_HOME", path.c_str(), 1);
    }
    ~ProgramFolder() { ::setenv("KORVEL_HOME", previous_.c_str(), 1); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

private:
    std::string previous_;
};

// Saves, as korvel saves it, a game of korvel's first module whose map holds one piece and
// the text given: opened, it brings the Map Text window up with it. The game file's path, or
// nothing when it was not written.
std::string WriteGame(const std::string& home, const std::string& folder, const std::string& name,
                      const std::string& mapText)
{
    const ProgramFolder program(home);
    return SaveFirstModuleGame(folder, name, [&mapText](const IGameContext& module, CGame& game) {
        const auto map = game.ActiveMapGroup()->ActiveMap();
        auto unit = std::make_shared<CUnit>();
        unit->Constructor(CIdMaker().GenerateId(), module.Tokens()->Item(1));
        map->Units()->AddItem(std::move(unit));
        map->SetText(mapText);
    });
}

class KeyboardAfterAWindowCloses : public testing::TestWithParam<Desktop> {
protected:
    KeyboardAfterAWindowCloses()
    {
        std::filesystem::copy(KORVEL_MODULES, home_.Path() + "modules");
        std::filesystem::create_directories(files_);
    }

    // korvel with the test's program folder and settings, in the files folder, with the
    // arguments, and its main window once it shows; under openbox once openbox manages the
    // screen.
    void Start(const QStringList& arguments = {})
    {
        QProcessEnvironment environment = screen_.Environment(QProcessEnvironment::systemEnvironment());
        environment.remove("SESSION_MANAGER");
        if (GetParam() == Desktop::Openbox && openbox_.Process().state() == QProcess::NotRunning) {
            ASSERT_NO_FATAL_FAILURE(StartOpenbox(environment));
        }
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("KORVEL_HOME", QString::fromStdString(home_.Path()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config_.Path()));
        QProcess& program = korvel_.Process();
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(files_));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(KORVEL_PATH, arguments);
        QStringList found;
        ASSERT_TRUE(QTest::qWaitFor(
                        [&] {
                            return !(found = Windows({"--name", "^ .*Zentavo"})).isEmpty() ||
                                   program.state() == QProcess::NotRunning;
                        },
                        kStepTimeout) &&
                    !found.isEmpty())
            << "no main window: " << Situation();
        main_ = found.front();
    }

    // openbox with a configuration of the test's own, once it manages the screen and still
    // runs.
    void StartOpenbox(const QProcessEnvironment& environment)
    {
        const std::string rc = config_.WriteFile(
            "rc.xml", "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\"/>\n");
        QProcess& openbox = openbox_.Process();
        openbox.setProcessEnvironment(environment);
        openbox.setProcessChannelMode(QProcess::MergedChannels);
        openbox.start("openbox", {"--sm-disable", "--config-file", QString::fromStdString(rc)});
        ASSERT_TRUE(openbox.waitForStarted(kStepTimeout)) << openbox_.Report();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ManagedByOpenbox() || openbox.state() == QProcess::NotRunning; },
                                    kStepTimeout) &&
                    openbox.state() == QProcess::Running)
            << "openbox does not manage the screen: " << openbox_.Report();
    }

    // openbox has told the screen how many desktops it offers, which it does once it has
    // taken the screen over as its window manager.
    bool ManagedByOpenbox() const { return screen_.Xdotool({"get_num_desktops"}).has_value(); }

    // What became of openbox and korvel, and the screen as it shows: for a failed step.
    std::string Situation()
    {
        std::string situation = korvel_.Report();
        if (GetParam() == Desktop::Openbox) {
            situation += "\n" + openbox_.Report();
        }
        return situation + "\nthe screen: " + Keep("failed");
    }

    // The ids of the shown windows that the search finds.
    QStringList Windows(const QStringList& search) const
    {
        return screen_.Xdotool(QStringList{"search", "--onlyvisible"} + search)
            .value_or(QString())
            .split('\n', Qt::SkipEmptyParts);
    }

    // The program's shown windows in front of the main window: its dialogs, message boxes,
    // menus; not the Map Text window, which floats beside it.
    QStringList OtherWindows() const
    {
        QStringList windows = Windows({"--classname", "^korvel$"});
        windows.removeAll(main_);
        for (const QString& mapText : MapTextWindows()) {
            windows.removeAll(mapText);
        }
        return windows;
    }

    QStringList MapTextWindows() const { return Windows({"--name", "^Map Text$"}); }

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
                                         << ", not on the main window " << main_.toStdString() << "\n"
                                         << Situation();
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

    // File > Exit ends korvel at once, without asking whether to save a changed game.
    void ExitWithoutAQuestion()
    {
        ASSERT_TRUE(Choose("f", "x")) << "no File menu";
        QProcess& program = korvel_.Process();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return program.state() == QProcess::NotRunning || !OtherWindows().isEmpty(); }, kStepTimeout));
        ASSERT_EQ(program.state(), QProcess::NotRunning)
            << "korvel asks before it ends: the game was changed; see " << Keep("exit");
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << Situation();
    }

    // The files in korvel's cache folder, its own hidden claim aside, each with the time it
    // was last written.
    std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> CacheFiles() const
    {
        std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> files;
        for (const auto& entry : std::filesystem::directory_iterator(home_.Path() + "cache")) {
            if (entry.path().filename().string().front() != '.') {
                files.emplace_back(entry.path(), entry.last_write_time());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // Removes from outside the cache files that the step writes: those of the maps it swaps
    // out. True once it has written any.
    bool RemoveTheCacheFilesWrittenBy(const std::function<bool()>& step) const
    {
        const auto before = CacheFiles();
        if (!step()) {
            return false;
        }
        std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> written;
        const bool any = QTest::qWaitFor(
            [&] {
                written.clear();
                const auto now = CacheFiles();
                std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(written));
                return !written.empty();
            },
            kStepTimeout);
        for (const auto& file : written) {
            std::filesystem::remove(file.first);
        }
        return any;
    }

    // A shown window's width and height.
    QSize Size(const QString& window) const
    {
        QSize size;
        for (const QString& line : screen_.Xdotool({"getwindowgeometry", "--shell", window})
                                       .value_or(QString())
                                       .split('\n', Qt::SkipEmptyParts)) {
            const QStringList pair = line.split('=');
            if (pair.value(0) == "WIDTH") {
                size.setWidth(pair.value(1).toInt());
            } else if (pair.value(0) == "HEIGHT") {
                size.setHeight(pair.value(1).toInt());
            }
        }
        return size;
    }

    // A click at the point of the window, counted from its top left corner.
    bool ClickAt(const QString& window, QPoint point) const
    {
        return screen_
            .Xdotool(
                {"mousemove", "--window", window, QString::number(point.x()), QString::number(point.y()), "click", "1"})
            .has_value();
    }

    // Clicks along the map tabs at the bottom of the main window, from the left, until the
    // main window shows the map: where the tabs lie depends on the fonts. Where the map's tab
    // was clicked, or nothing.
    std::optional<QPoint> ClickTabOf(const QString& map) const
    {
        const QSize window = Size(main_);
        const QString caption = "[" + map + "]";
        for (int x = 4; x < window.width(); x += 8) {
            const QPoint tab(x, window.height() - 12);
            if (!ClickAt(main_, tab)) {
                return std::nullopt;
            }
            if (QTest::qWaitFor(
                    [&] {
                        return screen_.Xdotool({"getwindowname", main_})
                            .value_or(QString())
                            .trimmed()
                            .endsWith(caption);
                    },
                    500)) {
                return tab;
            }
        }
        return std::nullopt;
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
    Started openbox_{"openbox"};
    Started korvel_{"korvel"};
    QString main_;
};

TEST_P(KeyboardAfterAWindowCloses, TheProgramStarts)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the start"));
    ASSERT_TRUE(NewGame()) << "no new game: " << Situation();
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("New Game"));
}

TEST_P(KeyboardAfterAWindowCloses, TheMessageThatAFileIsNoGameIsAnswered)
{
    out_.WriteFile("files/notes.txt", "no game\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(TakesTheKeys(main_));
    ASSERT_TRUE(Choose("f", "o") && Answer("notes.txt")) << "no Open dialog";
    ASSERT_TRUE(AnswerMessage()) << "no message that the file is no game"
                                 << "; see " << Keep("not-a-game");
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the message that the file is no game"));
}

TEST_P(KeyboardAfterAWindowCloses, TheMessageThatASaveFailedIsAnswered)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(TakesTheKeys(main_) && NewGame()) << "no new game: " << Situation();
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
    // An installed module once more, whose replacement is refused, and under a new name.
    const std::string modules = home_.Path() + "modules/";
    const auto installed = std::filesystem::directory_iterator(modules);
    ASSERT_NE(installed, std::filesystem::directory_iterator());
    const std::filesystem::path module = installed->path();
    const QString again = QString::fromStdString(module.filename().string());
    std::filesystem::copy_file(module, files_ + "/" + again.toStdString());
    std::filesystem::copy_file(module, files_ + "/added.qxm");
    ASSERT_NO_FATAL_FAILURE(Start());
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
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(TakesTheKeys(main_) && NewGame()) << "no new game: " << Situation();
    ASSERT_TRUE(TakesTheKeys(main_) && Choose("v", "f")) << "no View menu";
    const QString view = Front();
    ASSERT_FALSE(view.isEmpty()) << "no full-screen view with the keyboard";
    ASSERT_TRUE(Keys("Escape") && Gone(view)) << "Esc did not end the full-screen view";
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the full-screen view"));
}

TEST_P(KeyboardAfterAWindowCloses, TheProgramStartsWithAGameWhoseMapTextWindowWasOpen)
{
    const std::string game = WriteGame(home_.Path(), files_, "turn 3", "Notes on turn 3");
    ASSERT_FALSE(game.empty()) << "the game was not written";
    ASSERT_NO_FATAL_FAILURE(Start({QString::fromStdString(game)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !MapTextWindows().isEmpty(); }, kStepTimeout))
        << "the Map Text window did not come up with the game: " << Situation();
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the start with a game whose Map Text window was open"));
    // Alt+F typed nothing into the map's text.
    ASSERT_NO_FATAL_FAILURE(ExitWithoutAQuestion());
}

// An Undo brings back a map whose cache file was removed: the map comes back empty, its Map
// Text window comes up with its text, and a message tells of the loss.
TEST_P(KeyboardAfterAWindowCloses, TheMessageThatAMapWasLostIsAnswered)
{
    const std::string game = WriteGame(home_.Path(), files_, "turn 3", "Notes on turn 3");
    ASSERT_FALSE(game.empty()) << "the game was not written";
    ASSERT_NO_FATAL_FAILURE(Start({QString::fromStdString(game)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !MapTextWindows().isEmpty(); }, kStepTimeout))
        << "the Map Text window did not come up with the game: " << Situation();
    ASSERT_TRUE(TakesTheKeys(main_) && Choose("v", "m") &&
                QTest::qWaitFor([&] { return MapTextWindows().isEmpty(); }, kStepTimeout))
        << "View > Map Text did not hide the Map Text window; see " << Keep("map-text");

    // The first map goes to a cache file of its own (and the new map may pass through one):
    // they are removed from outside.
    ASSERT_TRUE(RemoveTheCacheFilesWrittenBy([&] {
        return TakesTheKeys(main_) && Choose("g", "a") && Answer("turn 4");
    })) << "no Add Map dialog, or the first map went to no cache file";

    ASSERT_TRUE(TakesTheKeys(main_) && Choose("a", "u")) << "no Action menu";
    ASSERT_TRUE(AnswerMessage()) << "no message that the map was lost; see " << Keep("map-lost");
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the message that a map was lost"));
}

// The player types in the Map Text window, then clicks the tab of a map whose cache file was
// removed: the click hands the keyboard to the main window, and the message gives it back
// there.
TEST_P(KeyboardAfterAWindowCloses, TheMessageThatAMapWasLostIsAnsweredAfterTypingInTheMapText)
{
    const std::string game = WriteGame(home_.Path(), files_, "turn 3", "Notes on turn 3");
    ASSERT_FALSE(game.empty()) << "the game was not written";
    ASSERT_NO_FATAL_FAILURE(Start({QString::fromStdString(game)}));
    QStringList mapText;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(mapText = MapTextWindows()).isEmpty(); }, kStepTimeout))
        << "the Map Text window did not come up with the game: " << Situation();
    ASSERT_TRUE(TakesTheKeys(main_) && Choose("g", "a") && Answer("turn 4")) << "no Add Map dialog";
    // Where the first map's tab lies; the way back to the new map swaps the first one out.
    const std::optional<QPoint> firstTab = ClickTabOf("Initial_Setup");
    ASSERT_TRUE(firstTab.has_value()) << "no tab of the first map; see " << Keep("tabs");
    ASSERT_TRUE(RemoveTheCacheFilesWrittenBy([&] { return ClickTabOf("turn 4").has_value(); }))
        << "no tab of the new map, or the first map went to no cache file; see " << Keep("tabs");

    const QSize box = Size(mapText.front());
    ASSERT_TRUE(ClickAt(mapText.front(), {box.width() / 2, box.height() / 2}) && TakesTheKeys(mapText.front()) &&
                screen_.Xdotool({"type", "More notes"}))
        << "the Map Text window did not take the keys; see " << Keep("map-text");
    ASSERT_TRUE(ClickAt(main_, *firstTab));
    ASSERT_TRUE(AnswerMessage()) << "no message that the map was lost; see " << Keep("map-lost");
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainWindowTakesTheKeys("the message that a map was lost"));
}

INSTANTIATE_TEST_SUITE_P(KeyboardFocus, KeyboardAfterAWindowCloses,
                         testing::Values(Desktop::NoWindowManager, Desktop::Openbox),
                         [](const testing::TestParamInfo<Desktop>& desktop) { return Name(desktop.param); });

} // namespace
