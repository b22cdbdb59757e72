#pragma once
// A text box on a dialog, one line or several. Its limit stops the user's typing and
// pasting at that many characters: of a change that would pass it the box keeps what fits
// and says under it how much it left out. A text that the program sets is never cut: a box
// filled with a longer text keeps it and only refuses to grow. It selects its whole text
// whenever it receives the focus, unless its style says otherwise. A multi-line box gives
// its line breaks as CR LF, as files hold them, and its limit counts them so; a one-line box
// shows a line break as a blank, and takes a typed or pasted tab as one. A read-only box has
// the button face behind its text. A box whose text goes where not every character can joins
// each letter with the marks that follow it, then leaves out, as the user types or pastes,
// what its character rule refuses, and shows the rule's note under it.
#include "platform/controls/DialogControl.h"

#include <memory>
#include <string>

class CharacterRule;

struct TextBoxStyle {
    bool multiLine = false;
    int maxLength = 0; // 0: no limit
    bool horizontalScrollBar = false;
    bool verticalScrollBar = false;
    bool readOnly = false;
    // A dialog's box selects its whole text when it gets the focus; a box for writing at
    // length (the map text) keeps the cursor where the user puts it.
    bool selectAllOnFocus = true;
    // The characters the box keeps; all when there is no rule.
    std::shared_ptr<const CharacterRule> characters{};
};

class TextBox final : public DialogControl {
public:
    TextBox(QWidget* parent, const TextBoxStyle& style);
    ~TextBox() override;

    // Focuses the box and selects its whole text, also when it has the focus already.
    void Focus() override;
    std::string Text() const;
    void SetText(const std::string& text);
    void SelectAll();
    bool ReadOnly() const { return style_.readOnly; }
    void SetReadOnly(bool readOnly);
    bool MultiLine() const { return style_.multiLine; }
    int MaxLength() const { return style_.maxLength; }
    // The note that tells what typed or pasted characters were left out and why, while it
    // is up; "" else.
    std::string Note() const;

private:
    class Editor;

    TextBoxStyle style_;
    std::unique_ptr<Editor> editor_;
};
