// The built korvel in real windows on a screen of its own, played as a player plays it with
// the mouse and the keyboard: New Game, two pieces from the palette stacked into one, the
// stack split through its menu and the split undone, a map added, text written on it in
// View > Map Text that stays with it while the map tabs switch, the game saved in a folder
// and under a name that hold blanks, Exit, and korvel again with that file on its command
// line. Every step waits for what the program shows or writes, and finds what it points at
// from the program's own layout: the token's picture in the palette, the map's picture on
// the board. The session draws its text in fonts of its own, so that the screen is the same
// on every machine.
#include "ScreenPictures.h"
#include "platform/files/Compression.h"
#include "support/TempDir.h"
#include "support/VirtualScreen.h"

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// How long one step may take on a slow, loaded machine.
constexpr int kStepTimeout = 60000;

// The pictures of the Kessmire module, as the build drew them for its stand-in module file.
const QString kPictures = QStringLiteral(STANDIN_PICTURES "/");
// The module's mask colour: the transparent part of its token pictures.
constexpr QRgb kMask = qRgb(0xC0, 0xC0, 0xC0);
// A part of the map that shows nowhere else: the start of the map's title box.
const QRect kMapLandmark(16, 16, 64, 40);
// Two spots on the open sea of the map, one piece apart.
const QPoint kFirstSpot(227, 331);
const QPoint kSecondSpot(307, 331);
// A piece's picture is centred on the spot it was dropped on; its label is right of it.
const QPoint kPieceCentre(20, 12);
const QMargins kLabelMargins(4, 4, 28, 4);
// A view of the stack may differ from the expected one in the odd pixel; one that shows
// another count differs in more than 1%.
constexpr double kSameStack = 0.004;
// How far inside a map tab a click lands from the part of it that the screen shows changed.
constexpr int kInsideTab = 4;
// What the player writes on the added map.
const QString kMapText = QStringLiteral("Hold the ford at dawn");

struct Screen {
    const char* name;
    int width;
    int height;
    QRect window; // the main window's normal placement
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

// The faces that the session draws its text in: setup installs them.
const std::vector<std::string> kFaces = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
// Liberation 2 and later, as fontconfig numbers a font's version (16.16 fixed point).
constexpr int kFirstFaceVersion = 2 << 16;

// The folders of the faces as the machine's fontconfig finds them, wherever the release
// keeps them; an empty list when a face is missing, and in the message which one.
std::set<std::string> FaceFolders(std::string& message)
{
    std::set<std::string> folders;
    for (const std::string& face : kFaces) {
        QProcess list;
        list.start("fc-list", {"-f", "%{fontversion}\t%{file}\n", QString::fromStdString(face)});
        if (!list.waitForFinished(kStepTimeout) || list.exitStatus() != QProcess::NormalExit || list.exitCode() != 0) {
            message = "fc-list (Debian package fontconfig) did not run";
            return {};
        }
        bool found = false;
        for (const QString& line :
             QString::fromLocal8Bit(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            if (line.section('\t', 0, 0).toInt() >= kFirstFaceVersion) {
                folders.insert(std::filesystem::path(line.section('\t', 1).toStdString()).parent_path().string());
                found = true;
            }
        }
        if (!found) {
            message = "fontconfig finds no " + face + " of version 2 or later (Debian package fonts-liberation2)";
            return {};
        }
    }
    return folders;
}

// Only the Liberation faces from their folders, whatever other fonts and font settings the
// machine has: the generic families are bound to them, any other family falls back to
// Liberation Sans (the program's "Arial Narrow" too, which the package lacks), and they are
// drawn one way.
std::string FontConfig(const std::set<std::string>& folders, const std::string& cache)
{
    std::string config =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const std::string& folder : folders) {
        config += "  <dir>" + QString::fromStdString(folder).toHtmlEscaped().toStdString() + "</dir>\n";
    }
    config += "  <cachedir>" + cache + "</cachedir>\n";
    for (const auto& [generic, face] : {std::pair{"sans-serif", "Liberation Sans"},
                                        {"serif", "Liberation Serif"},
                                        {"monospace", "Liberation Mono"}}) {
        config += std::string("  <alias binding=\"strong\"><family>") + generic + "</family><prefer><family>" + face +
                  "</family></prefer></alias>\n";
    }
    return config + "  <match target=\"pattern\">\n"
                    "    <edit name=\"family\" mode=\"append_last\"><string>Liberation Sans</string></edit>\n"
                    "  </match>\n"
                    "  <match target=\"font\">\n"
                    "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
                    "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
                    "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
                    "    <edit name=\"autohint\" mode=\"assign\"><bool>false</bool></edit>\n"
                    "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
                    "  </match>\n</fontconfig>\n";
}

// The game record of a game file: after the signature and the module's id (8 bytes), its
// length as a Long and its zlib stream. Empty when the file holds none.
std::string GameRecord(const std::string& file)
{
    if (file.size() < 12) {
        return {};
    }
    std::uint32_t length = 0;
    for (std::size_t i = 12; i-- > 8;) {
        length = length << 8 | static_cast<unsigned char>(file[i]);
    }
    std::string record(std::min<std::uint32_t>(length, 1 << 20), '\0');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    const bool inflated = Compression::Inflate({bytes + 12, file.size() - 12},
                                               {reinterpret_cast<std::uint8_t*>(record.data()), record.size()});
    return inflated ? record : std::string();
}

// The text of the map of that name, which the map's record holds after its name and its
// remarks with a 16-bit length; nothing when the record holds no such map.
std::optional<std::string> MapText(const std::string& record, const std::string& name)
{
    const std::size_t named = record.find(static_cast<char>(name.size()) + name);
    if (named == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t remarks = named + 1 + name.size();
    if (remarks >= record.size()) {
        return std::nullopt;
    }
    const std::size_t text = remarks + 1 + static_cast<unsigned char>(record[remarks]);
    if (text + 2 > record.size()) {
        return std::nullopt;
    }
    const std::size_t length = static_cast<unsigned char>(record[text]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(record[text + 1])) << 8;
    return text + 2 + length <= record.size() ? std::optional(record.substr(text + 2, length)) : std::nullopt;
}

// The map text window with its box empty, and the inside of the box there: the plain area
// around the window's centre. A window that is not drawn yet, or not all of it, shows no
// such area with the box's frame around it.
struct EmptyBox {
    QImage window;
    QRect inside;
};

std::optional<EmptyBox> FindEmptyBox(const QImage& window)
{
    const QRect inside = ScreenPictures::PlainArea(window, window.rect().center());
    const bool framed = window.rect().marginsRemoved(QMargins(1, 1, 1, 1)).contains(inside) &&
                        inside.width() > window.width() / 2 && inside.height() > window.height() / 2;
    return framed ? std::optional(EmptyBox{window, inside}) : std::nullopt;
}

// What differs inside the box from the empty one; all of it when the window changed size.
QRect ChangedInside(const EmptyBox& empty, const QImage& view)
{
    return view.size() == empty.window.size()
               ? ScreenPictures::Changed(empty.window.copy(empty.inside), view.copy(empty.inside))
               : QRect(QPoint(0, 0), empty.inside.size());
}

// The box shows no text: nothing inside it differs from the empty box but the one column of
// pixels of a blinking cursor.
bool ShowsNoText(const EmptyBox& empty, const QImage& view)
{
    return ChangedInside(empty, view).width() <= 1;
}

// The box shows a line of text: more differs than a cursor, and its last row is still as in
// the empty box, which a window that is not drawn yet does not show.
bool ShowsText(const EmptyBox& empty, const QImage& view)
{
    const QRect changed = ChangedInside(empty, view);
    return changed.width() > 1 && changed.bottom() < empty.inside.height() - 1;
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

QStringList MouseMove(QPoint point)
{
    return {"mousemove", QString::number(point.x()), QString::number(point.y())};
}

// korvel on a screen of its own, and what a player does there with the mouse and the keys.
class RealWindow : public testing::TestWithParam<Screen> {
protected:
    RealWindow() : screen_(GetParam().width, GetParam().height)
    {
        std::filesystem::copy(KORVEL_MODULES, home_.Path() + "modules");
        std::filesystem::create_directories(games_);
        const QRect window = GetParam().window;
        const auto twips = [](int pixels) { return std::to_string(pixels * 15); };
        config_.WriteFile("Zentavo.ini", "[mdiMain]\nLeft=" + twips(window.x()) + "\nTop=" + twips(window.y()) +
                                             "\nWidth=" + twips(window.width()) + "\nHeight=" + twips(window.height()) +
                                             "\nState=0\n");
    }

    void SetUp() override
    {
        std::string missing;
        const std::set<std::string> folders = FaceFolders(missing);
        ASSERT_FALSE(folders.empty()) << missing;
        fontConfig_ = config_.WriteFile("fonts.conf", FontConfig(folders, config_.Path() + "fontcache"));
    }

    // korvel with the test's program folder, settings and fonts, started in the games
    // folder, where the file dialogs open.
    void Start(QProcess& program, const QStringList& arguments) const
    {
        QProcessEnvironment environment = screen_.Environment(QProcessEnvironment::systemEnvironment());
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("KORVEL_HOME", QString::fromStdString(home_.Path()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config_.Path()));
        environment.insert("FONTCONFIG_FILE", QString::fromStdString(fontConfig_));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(games_));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(KORVEL_PATH, arguments);
    }

    bool Xdotool(const QStringList& arguments) const { return screen_.Xdotool(arguments).has_value(); }

    // The ids of the shown windows that the search finds.
    QStringList Windows(const QStringList& search) const
    {
        return screen_.Xdotool(QStringList{"search", "--onlyvisible"} + search)
            .value_or(QString())
            .split('\n', Qt::SkipEmptyParts);
    }
    QStringList ProgramWindows() const { return Windows({"--classname", "^korvel$"}); }

    // The id of a shown window whose name matches, once there is one; empty when none came.
    QString WaitForWindow(const QString& name) const
    {
        QStringList found;
        return QTest::qWaitFor(
                   [&] {
                       return !(found = Windows({"--name", name})).isEmpty();
                   },
                   kStepTimeout)
                   ? found.front()
                   : QString();
    }

    // Without a window manager the keyboard goes only where it is sent.
    bool Focus(const QString& window) const { return Xdotool({"windowfocus", "--sync", window}); }

    // Makes the gesture that opens a popup menu and presses the item's key once the menu
    // shows: a window of the program that did not show before the gesture.
    bool Pick(const std::function<bool()>& gesture, const QString& item) const
    {
        const QStringList before = ProgramWindows();
        const bool shown =
            gesture() && QTest::qWaitFor(
                             [&] {
                                 const QStringList windows = ProgramWindows();
                                 return std::any_of(windows.begin(), windows.end(),
                                                    [&](const QString& window) { return !before.contains(window); });
                             },
                             kStepTimeout);
        return shown && Xdotool({"key", item});
    }

    // A command of the menu bar, by the letters that the captions underline.
    bool Choose(const QString& menu, const QString& item) const
    {
        return Focus(main_) && Pick([&] { return Xdotool({"key", "alt+" + menu}); }, item);
    }

    // Types the text into the dialog's first box, presses Return and waits until the dialog
    // has gone.
    bool Answer(const QString& dialog, const QString& text = {}) const
    {
        const QString window = WaitForWindow(dialog);
        if (window.isEmpty() || !Focus(window)) {
            return false;
        }
        if (!text.isEmpty() && !(Xdotool({"key", "ctrl+a"}) && Xdotool({"type", text}))) {
            return false;
        }
        return Xdotool({"key", "Return"}) &&
               QTest::qWaitFor([&] { return !ProgramWindows().contains(window); }, kStepTimeout);
    }

    // Into the screen's corner, outside the window, so that nothing shows a hover.
    bool PointerAway() const { return Xdotool(MouseMove({GetParam().width - 1, GetParam().height - 1})); }

    // A token dragged from its palette button onto the board. The program begins the drag
    // at its clock's next tick after it has taken the press, which the button shows; the
    // pointer moves on only then.
    bool DragFromPalette(QPoint button, QPoint spot) const
    {
        const QRect face(button - QPoint(24, 16), QSize(48, 32));
        const QImage before = screen_.Shot().copy(face);
        const bool pressed =
            Xdotool(MouseMove(button) << "mousedown"
                                      << "1") &&
            QTest::qWaitFor([&] { return !ScreenPictures::Changed(before, screen_.Shot().copy(face)).isEmpty(); },
                            kStepTimeout);
        return pressed && MoveAndRelease(button, spot);
    }

    // A piece dragged on the board, whose drag begins with the press.
    bool DragOnBoard(QPoint from, QPoint to) const
    {
        return Xdotool(MouseMove(from) << "mousedown"
                                       << "1") &&
               MoveAndRelease(from, to);
    }

    bool MoveAndRelease(QPoint from, QPoint to) const
    {
        return Xdotool(MouseMove((from + to) / 2) + MouseMove(to) << "mouseup"
                                                                  << "1") &&
               PointerAway();
    }

    bool RightClick(QPoint spot) const
    {
        return Xdotool(MouseMove(spot) << "click"
                                       << "3");
    }

    // Where the window shows on the screen; empty when it shows nowhere.
    QRect Place(const QString& window) const
    {
        QMap<QString, int> geometry;
        for (const QString& line :
             screen_.Xdotool({"getwindowgeometry", "--shell", window}).value_or(QString()).split('\n')) {
            geometry.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
        }
        return QRect(geometry.value("X"), geometry.value("Y"), geometry.value("WIDTH"), geometry.value("HEIGHT"));
    }

    // A click that leaves no hover behind.
    bool Click(QPoint spot) const
    {
        return Xdotool(MouseMove(spot) << "click"
                                       << "1") &&
               PointerAway();
    }

    // Waits until the screen, or the one window given, shows what the condition wants; the
    // last picture either way.
    QImage WaitForScreen(const std::function<bool(const QImage&)>& condition, bool& shown,
                         const QString& window = {}) const
    {
        QImage shot;
        shown = QTest::qWaitFor(
            [&] { return condition(shot = window.isEmpty() ? screen_.Shot() : screen_.Shot(window)); }, kStepTimeout);
        return shot;
    }

    // Waits until two successive pictures agree and show what the condition wants: a picture
    // that later ones are compared with must not catch the program half way through drawing.
    QImage WaitForSteadyScreen(const std::function<bool(const QImage&)>& condition, bool& shown,
                               const QString& window = {}) const
    {
        QImage previous;
        return WaitForScreen(
            [&](const QImage& shot) {
                const bool steady = ScreenPictures::Changed(previous, shot).isEmpty();
                previous = shot;
                return steady && condition(shot);
            },
            shown, window);
    }

    // Where the program shows the map and the infantry's palette button.
    bool FindLayout(const QImage& shot)
    {
        const auto landmarks = ScreenPictures::Find(shot, map_.copy(kMapLandmark));
        const auto buttons = ScreenPictures::Find(shot, infantry_, kMask);
        if (landmarks.size() != 1 || buttons.size() != 1) {
            return false;
        }
        mapOrigin_ = landmarks.front() - kMapLandmark.topLeft();
        infantryButton_ = QRect(buttons.front(), infantry_.size()).center();
        return true;
    }

    QPoint OnScreen(QPoint mapPoint) const { return mapOrigin_ + mapPoint; }

    // The top left corners of the infantry pieces on the board.
    std::vector<QPoint> Pieces(const QImage& shot) const
    {
        std::vector<QPoint> pieces;
        for (const QPoint& found : ScreenPictures::Find(shot, infantry_, kMask)) {
            if (found.x() >= mapOrigin_.x() && found.y() >= mapOrigin_.y()) {
                pieces.push_back(found);
            }
        }
        return pieces;
    }

    // One piece on the board: the stack of two, on the first spot.
    bool ShowsTheStack(const QImage& shot) const
    {
        return Pieces(shot).size() == 1 && ScreenPictures::DifferingShare(StackView(shot), expectedStack_) < kSameStack;
    }
    QRect StackPlace() const { return QRect(OnScreen(kFirstSpot) - kPieceCentre, infantry_.size()) + kLabelMargins; }
    QImage StackView(const QImage& shot) const { return shot.copy(StackPlace()); }

    // Keeps a screen that a check did not find as it expected, for whoever looks into it.
    std::string Keep(const QImage& image, const std::string& what) const
    {
        const std::filesystem::path path =
            std::filesystem::current_path() / ("e2e-" + std::string(GetParam().name) + "-" + what + ".png");
        image.save(QString::fromStdString(path.string()));
        return path.string();
    }

    VirtualScreen screen_;
    TempDir home_;
    TempDir config_;
    TempDir out_;
    const std::string games_ = out_.Path() + "my games";
    std::string fontConfig_;
    const QImage map_{kPictures + "ksm_map.jpg"};
    const QImage infantry_{kPictures + "ksm_su_inf.gif"};
    const QImage expectedStack_{QStringLiteral(EXPECTED_STACK)};
    QString main_;
    QPoint mapOrigin_;
    QPoint infantryButton_;
};

TEST_P(RealWindow, NewGameStackSplitUndoAddAMapWriteItsTextSaveExitAndOpenTheSavedGameFromTheCommandLine)
{
    ASSERT_FALSE(screen_.Display().isEmpty()) << "Xvfb did not start";
    ASSERT_FALSE(map_.isNull() || infantry_.isNull() || expectedStack_.isNull()) << "pictures are missing";
    bool shown = false;

    QProcess first;
    Start(first, {});
    main_ = WaitForWindow("^ Zentavo$");
    ASSERT_FALSE(main_.isEmpty()) << "no main window: " << first.readAll().toStdString();
    ASSERT_TRUE(Choose("f", "n") && Answer("^ New Game$")) << "no New Game dialog";
    ASSERT_FALSE(WaitForWindow("Zentavo \\[Kessmire\\]").isEmpty()) << "no new game of Kessmire";
    QImage shot = WaitForScreen([this](const QImage& screen) { return FindLayout(screen); }, shown);
    ASSERT_TRUE(shown) << "the map or the palette is not on the screen; see " << Keep(shot, "layout");

    // Two pieces from the palette, the second dragged onto the first: one stack, "x2".
    ASSERT_TRUE(DragFromPalette(infantryButton_, OnScreen(kFirstSpot)));
    shot = WaitForScreen([this](const QImage& screen) { return Pieces(screen).size() == 1; }, shown);
    ASSERT_TRUE(shown) << "the first piece is not on the board; see " << Keep(shot, "first-piece");
    ASSERT_TRUE(DragFromPalette(infantryButton_, OnScreen(kSecondSpot)));
    shot = WaitForScreen([this](const QImage& screen) { return Pieces(screen).size() == 2; }, shown);
    ASSERT_TRUE(shown) << "the second piece is not on the board; see " << Keep(shot, "second-piece");
    ASSERT_TRUE(DragOnBoard(OnScreen(kSecondSpot), OnScreen(kFirstSpot)));
    shot = WaitForScreen([this](const QImage& screen) { return ShowsTheStack(screen); }, shown);
    ASSERT_TRUE(shown) << "no stack like " << EXPECTED_STACK << "; see " << Keep(StackView(shot), "stack") << " in "
                       << Keep(shot, "stack-screen");

    // The stack's Custom Split asks how many pieces go; the first offer is one.
    ASSERT_TRUE(Pick([this] { return RightClick(OnScreen(kFirstSpot)); }, "c") && Answer("^Split Unit$"))
        << "no Split Unit dialog";
    ASSERT_TRUE(PointerAway());
    shot = WaitForScreen([this](const QImage& screen) { return Pieces(screen).size() == 2; }, shown);
    ASSERT_TRUE(shown) << "the stack was not split; see " << Keep(shot, "split");

    ASSERT_TRUE(Choose("a", "u")) << "no Action menu";
    const QImage undone = WaitForSteadyScreen([this](const QImage& screen) { return ShowsTheStack(screen); }, shown);
    ASSERT_TRUE(shown) << "Undo did not bring the stack back; see " << Keep(undone, "undo") << " in "
                       << Keep(StackView(undone), "undo-stack");

    // The new map shows the current map's pieces under a tab of its own: the screen
    // changes in the tab strip below the board alone.
    ASSERT_TRUE(Choose("g", "a") && Answer(" Add Map$", "Second Front")) << "no Add Map dialog";
    ASSERT_FALSE(WaitForWindow("Zentavo \\[Kessmire\\] - \\[Second Front\\]$").isEmpty()) << "no map added";
    const QImage added = WaitForSteadyScreen(
        [&](const QImage& screen) {
            const QRect changed = ScreenPictures::Changed(undone, screen);
            return ShowsTheStack(screen) && !changed.isEmpty() && changed.top() > StackPlace().bottom();
        },
        shown);
    ASSERT_TRUE(shown) << "no new map tab alone; see " << Keep(added, "add-map") << " against " << Keep(undone, "undo");

    // Text typed on the new map is not lost when the other map's tab is pressed, although
    // without a window manager the press leaves the Map Text window active: the text comes
    // back with the new map's tab. The new tab came first in the strip, where the screen
    // changed from its caption to the end of the first map's tab.
    const QRect tabs = ScreenPictures::Changed(undone, added);
    const QPoint newMapTab(tabs.left() + kInsideTab, tabs.center().y());
    const QPoint firstMapTab(tabs.right() - kInsideTab, tabs.center().y());
    ASSERT_TRUE(Choose("v", "m")) << "no View menu";
    const QString mapText = WaitForWindow("^Map Text$");
    ASSERT_FALSE(mapText.isEmpty()) << "no Map Text window";
    std::optional<EmptyBox> empty;
    QImage view = WaitForSteadyScreen([&](const QImage& window) { return (empty = FindEmptyBox(window)).has_value(); },
                                      shown, mapText);
    ASSERT_TRUE(shown) << "the Map Text window shows no empty box; see " << Keep(view, "empty-map-text");
    const auto keepPair = [&](const QImage& picture, const std::string& what) {
        return Keep(picture, what) + " against " + Keep(empty->window, "empty-map-text") + ", inside " +
               std::to_string(empty->inside.left()) + "," + std::to_string(empty->inside.top()) + " " +
               std::to_string(empty->inside.width()) + "x" + std::to_string(empty->inside.height());
    };
    ASSERT_TRUE(Focus(mapText) && Xdotool({"type", kMapText}));
    ASSERT_TRUE(Click(firstMapTab));
    ASSERT_FALSE(WaitForWindow("Zentavo \\[Kessmire\\] - \\[Initial_Setup\\]$").isEmpty())
        << "no switch to the first map";
    view = WaitForScreen([&](const QImage& window) { return ShowsNoText(*empty, window); }, shown, mapText);
    ASSERT_TRUE(shown) << "the window does not show the first map's empty text; see "
                       << keepPair(view, "first-map-text");
    ASSERT_TRUE(Click(newMapTab));
    ASSERT_FALSE(WaitForWindow("Zentavo \\[Kessmire\\] - \\[Second Front\\]$").isEmpty()) << "no switch back";
    view = WaitForScreen([&](const QImage& window) { return ShowsText(*empty, window); }, shown, mapText);
    ASSERT_TRUE(shown) << "the typed text did not come back with its map; see " << keepPair(view, "map-text");
    // The window stays open over the board, and around it the screen is as it was when the
    // map was added.
    const QRect mapTextPlace = Place(mapText);
    const QImage written = WaitForSteadyScreen(
        [&](const QImage& screen) { return mapTextPlace.contains(ScreenPictures::Changed(added, screen)); }, shown);
    ASSERT_TRUE(shown) << "the screen changed outside the Map Text window; see " << Keep(written, "map-text-written")
                       << " against " << Keep(added, "add-map");

    const std::string saved = games_ + "/turn 1.qxf";
    ASSERT_TRUE(Choose("f", "a") && Answer("^Save As$", "turn 1")) << "no Save As dialog";
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(saved); }, kStepTimeout))
        << "the game was not saved as " << saved;
    const QImage atExit =
        WaitForScreen([&](const QImage& screen) { return ScreenPictures::Changed(written, screen).isEmpty(); }, shown);
    ASSERT_TRUE(shown) << "the screen changed on saving; see " << Keep(atExit, "saved") << " against "
                       << Keep(written, "map-text-written");
    ASSERT_TRUE(Choose("f", "x") && first.waitForFinished(kStepTimeout)) << "korvel did not end";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAll().toStdString();

    // The saved game opened from the command line shows the screen as it was at Exit, with
    // the Map Text window, which shows itself when the active map has text, open again.
    QProcess second;
    Start(second, {QString::fromStdString(saved)});
    main_ = WaitForWindow("Zentavo \\[Kessmire\\]");
    ASSERT_FALSE(main_.isEmpty()) << "the saved game did not open: " << second.readAll().toStdString();
    const QImage reopened =
        WaitForScreen([&](const QImage& screen) { return ScreenPictures::Changed(atExit, screen).isEmpty(); }, shown);
    EXPECT_TRUE(shown) << "the reopened game looks different; see " << Keep(reopened, "reopened") << " and "
                       << Keep(atExit, "at-exit");
    const QString reopenedMapText = WaitForWindow("^Map Text$");
    ASSERT_FALSE(reopenedMapText.isEmpty()) << "no Map Text window for the map with text";
    view = WaitForScreen([&](const QImage& window) { return ShowsText(*empty, window); }, shown, reopenedMapText);
    EXPECT_TRUE(shown) << "the map's text does not show; see " << keepPair(view, "reopened-map-text");
    ASSERT_TRUE(Choose("f", "x") && second.waitForFinished(kStepTimeout)) << "korvel did not end";
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();

    // A game file of the Kessmire module, which game files name by its three letters, with
    // both maps, the one stack on each and the text on the added map. Names in the record
    // are a length byte and the characters.
    const std::string game = TempDir::ReadFile(saved);
    EXPECT_EQ(game.substr(0, 8), std::string("QX01\x03KSM", 8));
    const std::string record = GameRecord(game);
    EXPECT_EQ(Occurrences(record, "\x0DInitial_Setup"), 1u);
    EXPECT_EQ(Occurrences(record, "\x0CSecond Front"), 1u);
    EXPECT_EQ(Occurrences(record, "\x05SUINF"), 2u);
    EXPECT_EQ(Occurrences(record, "\x02x2"), 2u);
    EXPECT_EQ(MapText(record, "Initial_Setup"), "");
    EXPECT_EQ(MapText(record, "Second Front"), kMapText.toStdString());
}

// A small screen with the window in its corner, and a large one with a larger window
// inside it.
INSTANTIATE_TEST_SUITE_P(EndToEnd, RealWindow,
                         testing::Values(Screen{"1024x768", 1024, 768, QRect(0, 0, 800, 600)},
                                         Screen{"1920x1080", 1920, 1080, QRect(240, 120, 1200, 800)}),
                         [](const testing::TestParamInfo<Screen>& screen) {
                             return std::string("Screen") + screen.param.name;
                         });

TEST(EndToEnd, WithoutADisplayTheProgramSaysSoAndEndsWithAFailure)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(name);
    }
    program.setProcessEnvironment(environment);
    program.start(KORVEL_PATH, {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit); // no abort, no core dump
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_NE(program.readAllStandardError().toStdString().find("korvel: no display could be reached"),
              std::string::npos);
}

} // namespace
