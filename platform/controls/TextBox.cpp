#include "platform/controls/TextBox.h"

#include "platform/controls/InputNote.h"
#include "platform/controls/SelectAllOnFocus.h"
#include "platform/pictures/WindowsColor.h"
#include "platform/text/CharacterRule.h"

#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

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

// Takes each of the characters out of the text, and the cursor back by those before it.
void LeaveOut(std::u32string_view characters, QString& text, int& cursor)
{
    for (const char32_t code : characters) {
        const QString character = QString::fromUcs4(&code, 1);
        cursor -= static_cast<int>(text.left(cursor).count(character) * character.size());
        text.remove(character);
    }
}

} // namespace

// Keeps the text the box had before the user's last change, so that a change that grows the
// text past the limit is taken back whole; what the character rule refuses is left out of
// each change first. A multi-line box shows line breaks as the editor keeps them and gives
// them back as CR LF, the form that files hold and the limit counts.
class TextBox::Editor final : public QObject {
public:
    Editor(QWidget* widget, const TextBoxStyle& style)
        : line_(qobject_cast<QLineEdit*>(widget)), box_(qobject_cast<QPlainTextEdit*>(widget)),
          maxLength_(style.maxLength), characters_(style.characters),
          note_(style.characters ? new InputNote(*widget) : nullptr)
    {
        if (style.selectAllOnFocus) {
            new SelectAllOnFocus(*widget, [this] { SelectAll(); });
        }
        if (line_ != nullptr) {
            QObject::connect(line_, &QLineEdit::textEdited, this, [this] { TakeChange(); });
        } else {
            QObject::connect(box_->document(), &QTextDocument::contentsChange, this,
                             [this](int position, int, int) { changedAt_ = position; });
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
        const std::u32string unkept = characters_ ? characters_->Unkept(now.toStdString()) : std::u32string();
        if (!unkept.empty()) {
            LeaveOut(unkept, now, cursor);
        }
        if (maxLength_ > 0 && Length(now) > maxLength_ && Length(now) > Length(accepted_)) {
            now = accepted_;
            // A multi-line box puts the cursor back where the refused change was made, not
            // at the top; a one-line box at the end.
            cursor =
                box_ != nullptr ? std::min(changedAt_, static_cast<int>(now.size())) : static_cast<int>(now.size());
        }
        if (now != Shown()) {
            SetText(now);
            SetCursorPosition(cursor);
        }
        accepted_ = now;
        if (!unkept.empty()) {
            QWidget* widget = line_ != nullptr ? static_cast<QWidget*>(line_) : box_;
            note_->Show(characters_->Note(unkept), widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().left());
        }
    }

    QLineEdit* line_;
    QPlainTextEdit* box_;
    int maxLength_;
    std::shared_ptr<const CharacterRule> characters_;
    // Owned by the box's widget.
    InputNote* note_;
    QString accepted_;
    int changedAt_ = 0;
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
