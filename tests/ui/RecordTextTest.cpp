// Every text box whose text a game file keeps, typed and pasted into as a player does: the
// box shows only what the file keeps and says what it left out, and a save and an open give
// back exactly what the box showed. The game file keeps its texts in Windows-1252.
#include "WindowFixture.h"

#include "actions/CActionAddUnit.h"
#include "actions/CActionEditGame.h"
#include "actions/CActionEditMap.h"
#include "actions/CActionEditUnit.h"
#include "actions/CActionMgr.h"
#include "actions/CActionNewMap.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "support/TempDir.h"
#include "ui/frmEditTextUnit.h"
#include "ui/frmGameProps.h"
#include "ui/frmMapProps.h"
#include "ui/frmMapText.h"
#include "ui/frmNewMap.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string kOmega = "\xCE\xA9";                  // not in Windows-1252
const std::string kEAcuteEuro = "\xC3\xA9\xE2\x82\xAC"; // two bytes of Windows-1252, five of UTF-8
const std::string kFarEast = "\xE6\x9D\xB1";            // a CJK character
const std::string kEmoji = "\xF0\x9F\x98\x80";          // beyond 16 bits
const std::string kCombiningAcute = "\xCC\x81";         // joins the letter before it

// A player's step in a box: keys typed, or the clipboard pasted with Ctrl+V.
struct Step {
    enum class Kind { Type, Paste } kind;
    std::string text;
};
using Steps = std::vector<Step>;

std::string Shown(QWidget& box)
{
    if (const auto* line = qobject_cast<QLineEdit*>(&box)) {
        return line->text().toStdString();
    }
    return qobject_cast<QPlainTextEdit*>(&box)->toPlainText().toStdString();
}

// The note under the box: the tool-tip window it floats in, while it is up.
const QLabel* NoteWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (const auto* label = qobject_cast<QLabel*>(window);
            label != nullptr && window->windowType() == Qt::ToolTip && window->isVisible()) {
            return label;
        }
    }
    return nullptr;
}

std::string Note()
{
    const QLabel* note = NoteWindow();
    return note != nullptr ? note->text().toStdString() : "";
}

// The other boxes of the box's window that the note hides a part of.
int BoxesUnderTheNote(const QWidget& box)
{
    const QLabel* note = NoteWindow();
    int covered = 0;
    for (const QWidget* other : box.window()->findChildren<QWidget*>()) {
        if (other != &box && (qobject_cast<const QLineEdit*>(other) || qobject_cast<const QPlainTextEdit*>(other)) &&
            note != nullptr && QRect(other->mapToGlobal(QPoint(0, 0)), other->size()).intersects(note->geometry())) {
            ++covered;
        }
    }
    return covered;
}

QWidget& OneLineBox(QWidget& dialog)
{
    return *dialog.findChild<QLineEdit*>();
}

QWidget& ManyLinesBox(QWidget& dialog)
{
    return *dialog.findChild<QPlainTextEdit*>();
}

std::shared_ptr<CMap> LastMap(const CGame& game)
{
    const auto& maps = game.ActiveMapGroup()->Maps();
    return maps.Item(maps.Count());
}

std::shared_ptr<CUnit> LastUnit(const CGame& game)
{
    const auto units = LastMap(game)->Units();
    return units->Item(units->Count());
}

class RecordTextFixture : public WindowFixture {
public:
    RecordTextFixture()
    {
        mainMdi->Show();
        EXPECT_TRUE(BecomesActive(mainMdi->window));
        GetApp()->EventMgr()->Register(mapText);
        mapText->Load();
        game->SetDirectory(files.Path());
        game->SetFile("record");
        game->SetExtension("qxf");
    }
    ~RecordTextFixture() override
    {
        mapText->Unload();
        GetApp()->EventMgr()->Unregister(mapText);
    }

    static bool BecomesActive(QWidget& window)
    {
        return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
    }

    // Plays the steps in the box, and notes what it shows and the note under it.
    void Play(QWidget& box, const Steps& steps)
    {
        box.setFocus();
        for (const Step& step : steps) {
            if (step.kind == Step::Kind::Type) {
                // A key for each character, with the character as its text, as a keyboard
                // layout or an input method gives it (QTest::keyClicks types Latin-1 only).
                for (const char32_t character : QString::fromStdString(step.text).toUcs4()) {
                    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                                        Qt::NoModifier);
                }
            } else {
                QApplication::clipboard()->setText(QString::fromStdString(step.text));
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            }
        }
        shown = Shown(box);
        note = Note();
        boxesUnderTheNote = BoxesUnderTheNote(box);
    }

    // Empties a box of the next dialog, plays the steps in it and presses OK; a name box left
    // empty gets a name first, which OK requires.
    void InDialog(QWidget& (*box)(QWidget&), const Steps& steps)
    {
        Answer([this, box, steps](QWidget& dialog) {
            auto* name = qobject_cast<QLineEdit*>(&OneLineBox(dialog));
            if (&box(dialog) != name && name->text().isEmpty()) {
                name->setText("Named");
            }
            if (auto* line = qobject_cast<QLineEdit*>(&box(dialog))) {
                line->clear();
            } else {
                qobject_cast<QPlainTextEdit*>(&box(dialog))->clear();
            }
            Play(box(dialog), steps);
            ModalAnswerer::ClickButton(dialog, "&OK");
        });
    }

    void Execute(std::shared_ptr<IAction> action) const { History().Execute(std::move(action)); }

    // The dialogs' boxes, each confirmed into the game as the Game menu and the text unit's
    // Edit command do it.
    void AddMap(QWidget& (*box)(QWidget&), const Steps& steps)
    {
        InDialog(box, steps);
        ASSERT_EQ(newMap.Display(), DialogResult::Ok);
        auto add = std::make_shared<CActionNewMap>();
        add->Name = newMap.Name();
        add->Remarks = newMap.Remarks();
        Execute(add);
    }
    void EditMapProperties(QWidget& (*box)(QWidget&), const Steps& steps)
    {
        const auto map = game->ActiveMapGroup()->Maps().Item(1);
        InDialog(box, steps);
        ASSERT_EQ(mapProps.Display(*map), DialogResult::Ok);
        auto edit = std::make_shared<CActionEditMap>();
        edit->Id = map->Id();
        edit->Name = mapProps.Name();
        edit->Remarks = mapProps.Remarks();
        edit->Frozen = mapProps.Protected();
        Execute(edit);
    }
    void EditGameProperties(QWidget& (*box)(QWidget&), const Steps& steps)
    {
        InDialog(box, steps);
        ASSERT_EQ(gameProps.Display(), DialogResult::Ok);
        auto edit = std::make_shared<CActionEditGame>();
        edit->Name = gameProps.Name();
        edit->Remarks = gameProps.Remarks();
        Execute(edit);
    }
    // Places a text unit, labelled "Note", on the active map and edits it in its dialog.
    void EditNewTextUnit(QWidget& (*box)(QWidget&), const Steps& steps)
    {
        auto add = std::make_shared<CActionAddUnit>();
        add->TokenId = "NOTE";
        add->MapId = LastMap(*game)->Id();
        Execute(add);
        const auto unit = LastMap(*game)->UnitById(add->AddedUnitId);
        InDialog(box, steps);
        ASSERT_EQ(textUnit.Display(*unit), DialogResult::Ok);
        auto edit = std::make_shared<CActionEditUnit>();
        edit->MapId = LastMap(*game)->Id();
        edit->UnitId = unit->Id();
        edit->NewCaption = textUnit.Text();
        edit->NewData = textUnit.Extended();
        Execute(edit);
    }
    // View > Map Text, the steps at the end of the active map's text, and a click into the
    // main window, which commits it.
    void WriteMapText(QWidget& (*)(QWidget&), const Steps& steps)
    {
        mapText->Show();
        QWidget& window = *MapTextBox().window();
        window.activateWindow();
        ASSERT_TRUE(BecomesActive(window));
        MapTextBox().moveCursor(QTextCursor::End);
        Play(MapTextBox(), steps);
        mainMdi->window.activateWindow();
        ASSERT_TRUE(BecomesActive(mainMdi->window));
    }
    static QPlainTextEdit& MapTextBox()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowTitle() == "Map Text") {
                return *window->findChild<QPlainTextEdit*>();
            }
        }
        throw std::runtime_error("no map text window");
    }

    // Saves the game to its file and opens the file.
    std::shared_ptr<CGame> SavedAndOpened() const
    {
        EXPECT_TRUE(GetApp()->PersistMgr()->SaveCurrentGame());
        return GetApp()->PersistMgr()->FileToGame(files.Path() + "record.qxf");
    }

    // Where the game is saved.
    TempDir files;
    std::shared_ptr<frmMapText> mapText = std::make_shared<frmMapText>();
    frmNewMap newMap;
    frmMapProps mapProps;
    frmGameProps gameProps;
    frmEditTextUnit textUnit;
    std::string shown;
    std::string note;
    int boxesUnderTheNote = 0;
};

// A box that feeds the game record: how the player reaches it and confirms what it shows,
// and where the game read back keeps its text.
struct Box {
    std::string name;
    // The characters it takes, as a game file counts them.
    int limit;
    void (RecordTextFixture::*enter)(QWidget& (*box)(QWidget&), const Steps& steps);
    QWidget& (*box)(QWidget& dialog);
    std::function<std::string(const CGame&)> kept;
};

const std::vector<Box>& Boxes()
{
    using F = RecordTextFixture;
    static const std::vector<Box> boxes{
        {"AddMapName", 32, &F::AddMap, OneLineBox, [](const CGame& game) { return LastMap(game)->Name(); }},
        {"AddMapRemarks", 255, &F::AddMap, ManyLinesBox, [](const CGame& game) { return LastMap(game)->Remarks(); }},
        {"MapPropertiesName", 32, &F::EditMapProperties, OneLineBox,
         [](const CGame& game) { return game.ActiveMapGroup()->Maps().Item(1)->Name(); }},
        {"MapPropertiesRemarks", 255, &F::EditMapProperties, ManyLinesBox,
         [](const CGame& game) { return game.ActiveMapGroup()->Maps().Item(1)->Remarks(); }},
        {"GamePropertiesName", 32, &F::EditGameProperties, OneLineBox, [](const CGame& game) { return game.Name(); }},
        {"GamePropertiesRemarks", 255, &F::EditGameProperties, ManyLinesBox,
         [](const CGame& game) { return game.Remarks(); }},
        {"MapText", 32767, &F::WriteMapText, nullptr, [](const CGame& game) { return LastMap(game)->Text(); }},
        // A label without extended text has no marker: its caption is the label.
        {"TextUnitLabel", 40, &F::EditNewTextUnit, OneLineBox,
         [](const CGame& game) { return LastUnit(game)->Caption(); }},
        {"TextUnitExtendedText", 255, &F::EditNewTextUnit, ManyLinesBox,
         [](const CGame& game) { return LastUnit(game)->Data(); }},
    };
    return boxes;
}

// What the player does in a box of the limit, and what the box then shows.
struct Entry {
    std::string name;
    std::function<Steps(int limit)> steps;
    std::function<std::string(const Box& box)> shown;
    // Whether the box left characters out that a game file cannot keep, and said so.
    bool leftOut;
    // Whether the box left out what did not fit its room, and said so.
    bool cut = false;
};

Step Type(std::string text)
{
    return {Step::Kind::Type, std::move(text)};
}

Step Paste(std::string text)
{
    return {Step::Kind::Paste, std::move(text)};
}

// "Zug" and a's up to the given length, then "é€".
std::string Filled(int length)
{
    return "Zug" + std::string(static_cast<std::size_t>(length - 5), 'a') + kEAcuteEuro;
}

bool OnOneLine(const Box& box)
{
    return box.box == OneLineBox;
}

// The start of an ASCII text that fits the box: a line break of a box of several lines
// counts two, as a game file keeps it.
std::string Fitted(const std::string& text, const Box& box)
{
    std::string fitted;
    int length = 0;
    for (const char character : text) {
        length += character == '\n' && !OnOneLine(box) ? 2 : 1;
        if (length > box.limit) {
            break;
        }
        fitted += character;
    }
    return fitted;
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> entries{
        {"OmegaTyped",
         [](int) {
             return Steps{Type("Zug"), Type(kOmega)};
         },
         [](const Box&) { return "Zug"; }, true},
        {"OmegaPasted",
         [](int) {
             return Steps{Type("Zug"), Paste(kOmega)};
         },
         [](const Box&) { return "Zug"; }, true},
        {"EAcuteEuroTyped",
         [](int) {
             return Steps{Type("Zug"), Type(kEAcuteEuro)};
         },
         [](const Box&) { return "Zug" + kEAcuteEuro; }, false},
        {"MixedPasted", [](int) { return Steps{Paste("Zug " + kOmega + " " + kFarEast + kEmoji + " " + kEAcuteEuro)}; },
         [](const Box&) { return "Zug   " + kEAcuteEuro; }, true},
        // Some clipboards give a letter and its accent apart: joined, the file keeps them; an accent
        // that no letter of the file takes is left out.
        {"DecomposedAccentPasted",
         [](int) {
             return Steps{Type("Caf"), Paste("e" + kCombiningAcute + " x" + kCombiningAcute)};
         },
         [](const Box&) { return "Caf\xC3\xA9 x"; }, true},
        // A one-line box shows a pasted tab or line break as the blank it stores.
        {"TabAndLineBreaksPasted",
         [](int) {
             return Steps{Type("Zug"), Paste("a\tb\r\nc\nd")};
         },
         [](const Box& box) { return OnOneLine(box) ? "Zuga b c d" : "Zuga\tb\nc\nd"; }, false},
        // The limit counts the characters the file keeps, one byte each.
        {"LongestPasted",
         [](int limit) {
             return Steps{Type("Zug"), Paste(Filled(limit).substr(3))};
         },
         [](const Box& box) { return Filled(box.limit); }, false},
        {"OnePastTheLongestPasted",
         [](int limit) {
             return Steps{Type("Zug"), Paste(Filled(limit + 1).substr(3))};
         },
         [](const Box& box) { return Filled(box.limit + 1).substr(0, box.limit + 1); }, false, true},
        {"FarPastTheRoomPasted",
         [](int limit) {
             return Steps{Type("abc"), Paste(std::string(static_cast<std::size_t>(limit) + 300, 'x'))};
         },
         [](const Box& box) { return "abc" + std::string(static_cast<std::size_t>(box.limit) - 3, 'x'); }, false, true},
        {"FarPastTheRoomPastedIntoAnEmptyBox",
         [](int limit) { return Steps{Paste(std::string(static_cast<std::size_t>(limit) + 300, 'x'))}; },
         [](const Box& box) { return std::string(static_cast<std::size_t>(box.limit), 'x'); }, false, true},
        {"LineBreaksPastTheRoomPasted",
         [](int limit) {
             return Steps{Type("Zu"), Paste(Repeated("\r\nx", limit))};
         },
         [](const Box& box) { return Fitted("Zu" + Repeated(OnOneLine(box) ? " x" : "\nx", box.limit), box); }, false,
         true},
        {"LongestOnceOmegaIsLeftOut",
         [](int limit) {
             return Steps{Type("Zug"), Paste(Filled(limit).substr(3) + kOmega)};
         },
         [](const Box& box) { return Filled(box.limit); }, true},
    };
    return entries;
}

void PrintTo(const Box& box, std::ostream* out)
{
    *out << box.name;
}

void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << entry.name;
}

class RecordTextTest : public RecordTextFixture, public testing::WithParamInterface<std::tuple<Box, Entry>> {};

} // namespace

TEST_P(RecordTextTest, TheBoxShowsWhatTheGameFileGivesBack)
{
    const auto& [box, entry] = GetParam();
    (this->*box.enter)(box.box, entry.steps(box.limit));
    EXPECT_EQ(shown, entry.shown(box));
    EXPECT_EQ(note.find("Western European languages") != std::string::npos, entry.leftOut) << note;
    EXPECT_EQ(note.find("did not fit: this box holds at most " + std::to_string(box.limit) + " characters.") !=
                  std::string::npos,
              entry.cut)
        << note;
    EXPECT_EQ(boxesUnderTheNote, 0);
    const auto opened = SavedAndOpened();
    ASSERT_NE(opened, nullptr);
    // A box of several lines gives its line breaks as files hold them.
    EXPECT_EQ(QString::fromStdString(box.kept(*opened)),
              QString::fromStdString(shown).replace('\n', OnOneLine(box) ? "\n" : "\r\n"));
}

INSTANTIATE_TEST_SUITE_P(EveryBoxOfTheRecord, RecordTextTest,
                         testing::Combine(testing::ValuesIn(Boxes()), testing::ValuesIn(Entries())),
                         [](const testing::TestParamInfo<std::tuple<Box, Entry>>& row) {
                             return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
                         });

// The label of a text unit goes with its map into the map's cache file when another map's
// tab is chosen, and comes back as the dialog showed it.
TEST_F(RecordTextFixture, ATextUnitsLabelComesBackFromTheCacheFileAsShown)
{
    EditNewTextUnit(OneLineBox, {Type("Zug "), Paste(kOmega + " " + kEAcuteEuro)});
    EXPECT_EQ(shown, "Zug  " + kEAcuteEuro);
    const auto group = game->ActiveMapGroup();
    const auto map = LastMap(*game);
    const std::string unitId = LastUnit(*game)->Id();
    group->SwitchTo(group->Maps().Item(1));
    ASSERT_TRUE(map->SwappedOut());
    group->SwitchTo(map);
    ASSERT_NE(map->UnitById(unitId), nullptr);
    EXPECT_EQ(map->UnitById(unitId)->Caption(), shown);
}
