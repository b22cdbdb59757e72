#include "platform/TextBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

QWidget* MakeWidget(QWidget* parent, const TextBoxStyle& style)
{
    if (!style.multiLine) {
        auto* line = new QLineEdit(parent);
        line->setReadOnly(style.readOnly);
        return line;
    }
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(style.readOnly);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(style.horizontalScrollBar ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(style.horizontalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(style.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    return box;
}

} // namespace

// Keeps the text the box had before the user's last change, so that a change that grows the
// text past the limit is taken back whole, and selects all on focus.
class TextBox::Editor final : public QObject {
public:
    Editor(QWidget* widget, int maxLength)
        : line_(qobject_cast<QLineEdit*>(widget)), box_(qobject_cast<QPlainTextEdit*>(widget)), maxLength_(maxLength)
    {
        widget->installEventFilter(this);
        if (line_ != nullptr) {
            QObject::connect(line_, &QLineEdit::textEdited, this, [this] { TakeBackIfTooLong(); });
        } else {
            QObject::connect(box_, &QPlainTextEdit::textChanged, this, [this] {
                if (!settingText_) {
                    TakeBackIfTooLong();
                }
            });
        }
    }

    QString Text() const { return line_ != nullptr ? line_->text() : box_->toPlainText(); }

    void SetText(const QString& text)
    {
        settingText_ = true;
        if (line_ != nullptr) {
            line_->setText(text);
        } else {
            box_->setPlainText(text);
        }
        settingText_ = false;
        accepted_ = text;
    }

    void SelectAll()
    {
        if (line_ != nullptr) {
            line_->selectAll();
        } else {
            box_->selectAll();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the event: a mouse press that gave the focus would place the cursor and
            // undo a selection made now.
            QTimer::singleShot(0, this, [this] { SelectAll(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void TakeBackIfTooLong()
    {
        const QString now = Text();
        if (maxLength_ > 0 && now.size() > maxLength_ && now.size() > accepted_.size()) {
            SetText(accepted_);
            return;
        }
        accepted_ = now;
    }

    QLineEdit* line_;
    QPlainTextEdit* box_;
    int maxLength_;
    QString accepted_;
    bool settingText_ = false;
};

TextBox::TextBox(QWidget* parent, const TextBoxStyle& style)
    : DialogControl(MakeWidget(parent, style)), style_(style),
      editor_(std::make_unique<Editor>(Widget(), style.maxLength))
{
}

TextBox::~TextBox() = default;

void TextBox::Focus()
{
    DialogControl::Focus();
    if (HasFocus()) {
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
