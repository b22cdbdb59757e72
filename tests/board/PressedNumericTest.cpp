/*
 * Checks CTearOff::GetPressedNumeric against the held digit keys. The tests send Qt key events to
 * a plain widget and expect the KeyboardState made beside it to see them. By the table, the main
 * row and the keypad count alike, a held 0 counts as 10, and the lowest value held wins. Digits
 * are known by their physical key, auto-repeat does not drop a digit, and deactivating the
 * application clears every digit.
 */
#include "board/CTearOff.h"

#include "platform/input/KeyboardState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// A physical key as the platform reports it: its Qt key, modifiers and scan code (0 on
// platforms without scan codes).
struct Key {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
};

// A top-row digit key with no modifiers and scan code 0.
constexpr Key MainRow(int digit)
{
    return {Qt::Key_0 + digit, Qt::NoModifier, 0};
}
// Only the KeypadModifier tells this key apart from MainRow with the same digit.
constexpr Key Keypad(int digit)
{
    return {Qt::Key_0 + digit, Qt::KeypadModifier, 0};
}

class PressedNumericTest : public testing::Test {
protected:
    void Send(QEvent::Type type, const Key& key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key.qtKey, key.modifiers, key.scanCode, 0, 0, QString(), autoRepeat);
        // sendEvent delivers at once, so the state is up to date when Press or Release returns.
        QCoreApplication::sendEvent(&target_, &event);
    }
    void Press(const Key& key) { Send(QEvent::KeyPress, key); }
    void Release(const Key& key) { Send(QEvent::KeyRelease, key); }

    QWidget target_;
    // gtest makes a new fixture for each test, so no held key carries over between tests.
    std::shared_ptr<KeyboardState> keyboard_ = std::make_shared<KeyboardState>();
};

TEST_F(PressedNumericTest, PressedNumericFollowsTheDigitTable)
{
    struct Row {
        std::vector<Key> held;
        int expected;
    };
    // Examples: 3 and 7 give 3; 9 and 1 give 1; 0 alone gives 10; 0 beside keypad 9 gives 9,
    // because 10 loses to 9.
    const std::vector<Row> rows = {
        {{}, 0},
        {{MainRow(3), MainRow(7)}, 3},
        {{MainRow(0)}, 10},
        {{Keypad(5)}, 5},
        {{Keypad(0)}, 10},
        {{MainRow(0), Keypad(9)}, 9},
        {{MainRow(9), MainRow(1)}, 1},
        {{Keypad(2), MainRow(4)}, 2},
    };
    for (const Row& row : rows) {
        for (const Key& key : row.held) {
            Press(key);
        }
        // The pointer difference gives the row's index for the failure message.
        EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), row.expected) << "row " << (&row - rows.data());
        for (const Key& key : row.held) {
            Release(key);
        }
        // Each row must release everything it pressed, so the next row starts from nothing held.
        EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 0);
    }
}

TEST_F(PressedNumericTest, DigitRowCountsByPhysicalKeyWhateverCharacterItGives)
{
    // Shift+1 on a US layout gives "!", the 2 key on a French layout "é": the key codes
    // still name the digit row. The release may carry another character than the press.
    const Key shiftedOne{Qt::Key_Exclam, Qt::ShiftModifier, 10};
    Press(shiftedOne);
    EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 1);
    // This release carries Key_1 rather than Key_Exclam but the same scan code, and it still has
    // to clear the digit.
    Release({Qt::Key_1, Qt::NoModifier, 10});
    EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 0);

    Press({Qt::Key_Eacute, Qt::NoModifier, 11});
    EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 2);
    Release({Qt::Key_Eacute, Qt::NoModifier, 11});

    // With Num Lock off, a keypad key reports Key_Home, yet it still counts as 7.
    const Key keypadSeven{Qt::Key_Home, Qt::KeypadModifier, 79}; // Num Lock off
    Press(keypadSeven);
    EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 7);
    Release(keypadSeven);

    // A non-digit key held alone gives 0.
    Press({Qt::Key_A, Qt::NoModifier, 38});
    EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 0);
}

TEST_F(PressedNumericTest, AutoRepeatReleaseKeepsTheDigitHeld)
{
    Press(MainRow(4));
    // A release marked as auto-repeat, paired with a repeated press, must leave 4 held. Only the
    // final real release clears it.
    Send(QEvent::KeyRelease, MainRow(4), true);
    Send(QEvent::KeyPress, MainRow(4), true);
    EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 4);
    Release(MainRow(4));
    EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 0);
}

TEST_F(PressedNumericTest, LosingTheFocusReleasesEveryDigit)
{
    Press(MainRow(6));
    QEvent deactivate(QEvent::ApplicationDeactivate);
    // ApplicationDeactivate goes to the application object rather than the widget, and the held 6
    // must still be dropped.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
    EXPECT_EQ(CTearOff::GetPressedNumeric(*keyboard_), 0);
}

} // namespace
