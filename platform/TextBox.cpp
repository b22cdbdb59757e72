#include "platform/TextBox.h"

#include "platform/SelectAllOnFocus.h"
#include "platform/WindowsColor.h"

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

} // namespace

// Keeps the text the box had before the user's last change, so that a change that grows the
// text past the limit is taken back whole. A multi-line box shows line breaks as the editor
// keeps them and gives them back as CR LF, the form that files hold and the limit counts.
class TextBox::Editor final : public QObject {
public:
    Editor(QWidget* widget, const TextBoxStyle& style)
        : line_(qobject_cast<QLineEdit*>(widget)), box_(qobject_cast<QPlainTextEdit*>(widget)),
          maxLength_(style.maxLength)
    {
        if (style.selectAllOnFocus) {
            new SelectAllOnFocus(*widget, [this] { SelectAll(); });
        }
        if (line_ != nullptr) {
            QObject::connect(line_, &QLineEdit::textEdited, this, [this] { TakeBackIfTooLong(); });
        } else {
            QObject::connect(box_->document(), &QTextDocument::contentsChange, this,
                             [this](int position, int, int) { changedAt_ = position; });
            QObject::connect(box_, &QPlainTextEdit::textChanged, this, [this] {
                if (!settingText_) {
                    TakeBackIfTooLong();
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

private:
    // Characters as a file stores them: a line break of a multi-line box counts two.
    qsizetype Length(const QString& shown) const { return shown.size() + (box_ != nullptr ? shown.count('\n') : 0); }

    void TakeBackIfTooLong()
    {
        const QString now = Shown();
        if (maxLength_ > 0 && Length(now) > maxLength_ && Length(now) > Length(accepted_)) {
            const int at = changedAt_;
            SetText(accepted_);
            if (box_ != nullptr) {
                // The cursor goes back to where the refused change was made, not to the top.
                QTextCursor cursor = box_->textCursor();
                cursor.setPosition(std::min(at, static_cast<int>(accepted_.size())));
                box_->setTextCursor(cursor);
            }
            return;
        }
        accepted_ = now;
    }

    QLineEdit* line_;
    QPlainTextEdit* box_;
    int maxLength_;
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

void TextBox::SelectAll()
{
    editor_->SelectAll();
}

void TextBox::SetReadOnly(bool readOnly)
{
    style_.readOnly = readOnly;
    editor_->SetReadOnly(readOnly);
}
