/*
 * Builds an editable QComboBox and serves every call through it, with items and the current index
 * as Qt counts them, from 0. Helper objects parented to the box shape its input: DigitsOnly, for a
 * box styled so, drops typed characters other than digits, and SelectAllOnFocus is given SelectAll
 * to call.
 */
#include "platform/controls/ComboBox.h"

#include "platform/controls/SelectAllOnFocus.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

QComboBox* MakeWidget(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // Enter takes the text, it adds no item
    box->setCompleter(nullptr);                // the text is what was typed, never completed
    return box;
}

QComboBox& Box(const DialogControl& control)
{
    return static_cast<QComboBox&>(*control.Widget());
}

// Drops the typed characters other than digits. Keys that type nothing (moving the cursor,
// Enter, Esc) and control characters (backspace, the clipboard keys) pass.
class DigitsOnly final : public QObject {
public:
    explicit DigitsOnly(QComboBox& box) : QObject(&box)
    {
        // Both are filtered because key presses go to the line edit, which holds the text, as well
        // as to the box.
        box.installEventFilter(this);
        box.lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // text() may hold more than one character; any printable non-digit among them drops
            // the whole press, since returning true keeps the event from the widget.
            for (const QChar typed : static_cast<QKeyEvent*>(event)->text()) {
                // Codes below 32 are control characters, such as backspace (8) and the Ctrl+C, V
                // and X codes (3, 22, 24), and they pass.
                if (typed.unicode() >= 32 && !(typed >= '0' && typed <= '9')) {
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

ComboBox::ComboBox(QWidget* parent, const ComboBoxStyle& style) : DialogControl(MakeWidget(parent))
{
    SetFont("Courier New", 9);
    QComboBox& box = Box(*this);
    if (style.digitsOnly) {
        new DigitsOnly(box);
    }
    new SelectAllOnFocus(box, [this] { SelectAll(); });
}

void ComboBox::Focus()
{
    DialogControl::Focus();
    // DialogControl::Focus leaves a disabled box unfocused, so the text is selected only when the
    // focus did arrive.
    if (HasFocus()) {
        SelectAll();
    }
}

void ComboBox::Clear()
{
    Box(*this).clear();
}

void ComboBox::AddItem(const std::string& text)
{
    Box(*this).addItem(QString::fromStdString(text));
}

int ComboBox::ListCount() const
{
    return Box(*this).count();
}

std::string ComboBox::List(int index) const
{
    return Box(*this).itemText(index).toStdString();
}

int ComboBox::ListIndex() const
{
    return Box(*this).currentIndex();
}

void ComboBox::SetListIndex(int index)
{
    // An index of -1 leaves no item selected.
    Box(*this).setCurrentIndex(index);
}

std::string ComboBox::Text() const
{
    return Box(*this).currentText().toStdString();
}

void ComboBox::SetText(const std::string& text)
{
    // setEditText changes only the field, not the selected index.
    Box(*this).setEditText(QString::fromStdString(text));
}

void ComboBox::SelectAll()
{
    Box(*this).lineEdit()->selectAll();
}
