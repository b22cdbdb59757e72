#include "platform/controls/TextBox.h"

#include "platform/controls/InputNote.h"
#include "platform/controls/SelectAllOnFocus.h"
#include "platform/pictures/WindowsColor.h"
#include "platform/text/CharacterRule.h"
#include "platform/text/TextCodec.h"

#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace {

QWidget* MakeWidget(QWidget* parent, const TextBoxStyle& style)
{
    if (!style.multiLine) {
        return new QLineEdit(parent);
    }
    auto* box = new QPlainTextEdit(parent);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(style.horizontalScrollBar ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(style.horizontalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(style.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    return box;
}

// A one-line box cannot hold a line break: each one shows as a single blank.
QString OnOneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace('\r', ' ').replace('\n', ' ');
}

// What the user types or pastes into a one-line box: a tab, which the Tab key never gives,
// comes from a paste of several columns and shows as one blank too, as does a line break.
QString TypedOnOneLine(const QString& text)
{
    return OnOneLine(text).replace('\t', ' ').replace('\v', ' ').replace('\f', ' ');
}

// Takes each of the characters out of the text, and the cursor back by those before it.
void LeaveOut(std::u32string_view characters, QString& text, int& cursor)
{
    for (const char32_t code : characters) {
        const QString character = QString::fromUcs4(&code, 1);
        cursor -= static_cast<int>(text.left(cursor).count(character) * character.size());
        text.remove(character);
    }
}

// The text in its composed form, and the cursor where it stands in it.
QString Composed(const QString& text, int& cursor)
{
    QString composed = QString::fromStdString(TextCodec::Composed(text.toStdString()));
    if (composed != text) {
        cursor = static_cast<int>(QString::fromStdString(TextCodec::Composed(text.left(cursor).toStdString())).size());
    }
    return composed;
}

// How much the text before the change and the text after it share at their start and at
// their end, the end not reaching into the start; what lies between in the text after is
// what the change put in.
struct Change {
    qsizetype start;
    qsizetype end;
};

Change ChangeBetween(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start]) {
        ++start;
    }
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) {
        ++end;
    }
    return {start, end};
}

std::string LeftOverNote(qsizetype characters, int maxLength)
{
    return "Left out: the last " +
           (characters == 1 ? std::string("character") : std::to_string(characters) + " characters") +
           ", which did not fit: this box holds at most " + std::to_string(maxLength) + " characters.";
}

} // namespace

// Keeps the text the box had before the user's last change, so that a change that grows the
// text past the limit keeps only what fits of what it put in; what the character rule
// refuses is left out of each change first, once its letters and marks are joined. A
// one-line box turns the line breaks and tabs of a change into blanks. A multi-line box shows line breaks as the editor
// keeps them and gives them back as CR LF, the form that files hold and the limit counts.
class TextBox::Editor final : public QObject {
public:
    Editor(QWidget* widget, const TextBoxStyle& style)
        : line_(qobject_cast<QLineEdit*>(widget)), box_(qobject_cast<QPlainTextEdit*>(widget)),
          maxLength_(style.maxLength), characters_(style.characters),
          note_(style.characters || style.maxLength > 0 ? new InputNote(*widget) : nullptr)
    {
        if (style.selectAllOnFocus) {
            new SelectAllOnFocus(*widget, [this] { SelectAll(); });
        }
        if (line_ != nullptr) {
            QObject::connect(line_, &QLineEdit::textEdited, this, [this] { TakeChange(); });
        } else {
            QObject::connect(box_, &QPlainTextEdit::textChanged, this, [this] {
                if (!settingText_) {
                    TakeChange();
                }
            });
        }
    }

    // As the editor holds it: line breaks as "\n".
    QString Shown() const { return line_ != nullptr ? line_->text() : box_->toPlainText(); }

    QString Text() const
    {
        QString text = Shown();
        return box_ != nullptr ? text.replace('\n', QStringLiteral("\r\n")) : text;
    }

    void SetText(const QString& text)
    {
        settingText_ = true;
        if (line_ != nullptr) {
            line_->setText(OnOneLine(text));
        } else {
            box_->setPlainText(text); // CR LF, CR and LF each start one new line
        }
        settingText_ = false;
        accepted_ = Shown();
    }

    void SelectAll()
    {
        if (line_ != nullptr) {
            line_->selectAll();
        } else {
            box_->selectAll();
        }
    }

    void SetReadOnly(bool readOnly)
    {
        QWidget* widget = line_ != nullptr ? static_cast<QWidget*>(line_) : box_;
        if (line_ != nullptr) {
            line_->setReadOnly(readOnly);
        } else {
            box_->setReadOnly(readOnly);
        }
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Base,
                         FromWindowsColor(readOnly ? WindowsColor::kButtonFace : WindowsColor::kWindowBackground));
        widget->setPalette(colours);
    }

    std::string Note() const { return note_ != nullptr ? note_->Shown() : std::string(); }

private:
    // Characters as a file stores them: a line break of a multi-line box counts two.
    qsizetype Length(const QString& shown) const { return shown.size() + (box_ != nullptr ? shown.count('\n') : 0); }

    int CursorPosition() const { return line_ != nullptr ? line_->cursorPosition() : box_->textCursor().position(); }

    void SetCursorPosition(int position)
    {
        if (line_ != nullptr) {
            line_->setCursorPosition(position);
            return;
        }
        QTextCursor cursor = box_->textCursor();
        cursor.setPosition(position);
        box_->setTextCursor(cursor);
    }

    void TakeChange()
    {
        QString now = Shown();
        int cursor = CursorPosition();
        if (line_ != nullptr) {
            cursor = static_cast<int>(TypedOnOneLine(now.left(cursor)).size());
            now = TypedOnOneLine(now);
        }
        std::u32string unkept;
        if (characters_) {
            now = Composed(now, cursor);
            unkept = characters_->Unkept(now.toStdString());
            LeaveOut(unkept, now, cursor);
        }
        const qsizetype leftOver = CutToRoom(now, cursor);
        if (now != Shown()) {
            SetText(now);
            SetCursorPosition(cursor);
        }
        accepted_ = now;
        std::string note = unkept.empty() ? std::string() : characters_->Note(unkept);
        if (leftOver > 0) {
            note += (note.empty() ? "" : "\n") + LeftOverNote(leftOver, maxLength_);
        }
        if (!note.empty()) {
            QWidget* widget = line_ != nullptr ? static_cast<QWidget*>(line_) : box_;
            note_->Show(note, widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().left());
        }
    }

    // Keeps of what the change put in only what fits the box's room: its limit, or the
    // longer text the program set. Returns how many characters were left out; the cursor
    // goes after what was kept.
    qsizetype CutToRoom(QString& now, int& cursor) const
    {
        const qsizetype room = std::max<qsizetype>(maxLength_, Length(accepted_));
        if (maxLength_ <= 0 || Length(now) <= room) {
            return 0;
        }
        const Change change = ChangeBetween(accepted_, now);
        const QString put = now.mid(change.start, now.size() - change.start - change.end);
        qsizetype spare = room - (Length(now) - Length(put));
        qsizetype kept = 0;
        while (kept < put.size()) {
            const qsizetype next = put[kept].isHighSurrogate() && kept + 1 < put.size() ? 2 : 1;
            const qsizetype cost = Length(put.mid(kept, next));
            if (cost > spare) {
                break;
            }
            spare -= cost;
            kept += next;
        }
        const qsizetype leftOut = put.mid(kept).toUcs4().size();
        now = now.left(change.start) + put.left(kept) + now.right(change.end);
        cursor = static_cast<int>(change.start + kept);
        return leftOut;
    }

    QLineEdit* line_;
    QPlainTextEdit* box_;
    int maxLength_;
    std::shared_ptr<const CharacterRule> characters_;
    // Owned by the box's widget.
    InputNote* note_;
    QString accepted_;
    bool settingText_ = false;
};

TextBox::TextBox(QWidget* parent, const TextBoxStyle& style)
    : DialogControl(MakeWidget(parent, style)), style_(style), editor_(std::make_unique<Editor>(Widget(), style))
{
    SetReadOnly(style.readOnly);
}

TextBox::~TextBox() = default;

void TextBox::Focus()
{
    DialogControl::Focus();
    if (HasFocus() && style_.selectAllOnFocus) {
        SelectAll();
    }
}

std::string TextBox::Text() const
{
    return editor_->Text().toStdString();
}

void TextBox::SetText(const std::string& text)
{
    editor_->SetText(QString::fromStdString(text));
}

std::string TextBox::Note() const
{
    return editor_->Note();
}

void TextBox::SelectAll()
{
    editor_->SelectAll();
}

void TextBox::SetReadOnly(bool readOnly)
{
    style_.readOnly = readOnly;
    editor_->SetReadOnly(readOnly);
}
