#include "platform/input/KeyboardState.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// XKB key codes (evdev + 8) of the digit keys, as X11 and Wayland report them: the main
// row from 1 to 0, then the keypad from 0 to 9.
constexpr std::array<quint32, 10> kMainRowCodes = {19, 10, 11, 12, 13, 14, 15, 16, 17, 18};
constexpr std::array<quint32, 10> kKeypadCodes = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};

std::optional<int> IndexOf(const std::array<quint32, 10>& codes, quint32 code)
{
    const auto at = std::find(codes.begin(), codes.end(), code);
    if (at == codes.end()) {
        return std::nullopt;
    }
    return static_cast<int>(at - codes.begin());
}

// The digit of a key event: by its physical key when the platform reports one, else by
// the key it gives (platforms without scan codes, such as the offscreen one).
std::optional<std::pair<quint64, int>> DigitOf(const QKeyEvent& key, bool& keypad)
{
    const quint32 code = key.nativeScanCode();
    if (code != 0) {
        keypad = IndexOf(kKeypadCodes, code).has_value();
        const auto digit = keypad ? IndexOf(kKeypadCodes, code) : IndexOf(kMainRowCodes, code);
        if (digit) {
            return std::pair<quint64, int>(code, *digit);
        }
        return std::nullopt;
    }
    if (key.key() < Qt::Key_0 || key.key() > Qt::Key_9) {
        return std::nullopt;
    }
    keypad = key.modifiers().testFlag(Qt::KeypadModifier);
    // Without a scan code, the key and the keypad flag name the physical key.
    const quint64 identity = (quint64{1} << 32) | (keypad ? quint64{1} << 31 : 0) | static_cast<quint64>(key.key());
    return std::pair<quint64, int>(identity, key.key() - Qt::Key_0);
}

} // namespace

KeyboardState::KeyboardState()
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardState::~KeyboardState()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool KeyboardState::Held(int digit, bool keypad) const
{
    return std::any_of(held_.begin(), held_.end(),
                       [&](const auto& entry) { return entry.second.value == digit && entry.second.keypad == keypad; });
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        bool keypad = false;
        const auto digit = DigitOf(key, keypad);
        if (!digit || key.isAutoRepeat()) {
            break;
        }
        if (event->type() == QEvent::KeyPress) {
            held_[digit->first] = Digit{digit->second, keypad};
        } else {
            held_.erase(digit->first);
        }
        break;
    }
    case QEvent::ApplicationDeactivate: held_.clear(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
