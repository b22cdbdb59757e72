#pragma once
// What the New Map, Map Properties and Game Properties dialogs share: a name box of 32
// characters and a remarks box of 255 in a frame, OK and Cancel, and the checks of OK. OK
// trims the blanks around both texts and shows the trimmed texts, then refuses a blank
// name, a name holding a character that names may not hold, and a name that the dialog
// finds in use; only then does it keep the results. The dialogs change nothing in the game.
#include "ui/CModalDialog.h"

#include <memory>
#include <string>

class CMap;
class DialogFrame;
class TextBox;

class CPropertiesDlg : public CModalDialog {
public:
    // False when the name holds any of \ / : * ? " < > | &.
    static bool ValidName(const std::string& name);

protected:
    // The window's caption, its inner size and the frame's height, in twips.
    CPropertiesDlg(std::string caption, int clientWidth, int clientHeight, int frameHeight);

    // Clears the results and shows the values in the boxes, loading the window first.
    void Fill(const std::string& name, const std::string& remarks);
    // The results: after OK the confirmed, trimmed texts; "" after Cancel.
    const std::string& ConfirmedName() const { return name_; }
    const std::string& ConfirmedRemarks() const { return remarks_; }

    // Where the boxes beside the labels start, in twips from the frame's left, once loaded.
    int BoxesLeft() const { return boxesLeft_; }
    // Controls that follow the remarks box in the frame.
    virtual void LoadMoreControls(DialogWindow& window, const DialogFrame& frame);
    // Whether the name must be refused as taken by another map.
    virtual bool NameInUse(const std::string& name) const = 0;
    // Keeps the results of the further controls once the checks have passed.
    virtual void ConfirmMore();

    // The first map of the active map group with exactly this name; empty when none has it.
    static std::shared_ptr<CMap> FirstMapNamed(const std::string& name);

private:
    void LoadControls(DialogWindow& window) final;
    bool Confirm() final;

    int frameHeight_;
    int boxesLeft_ = 0;
    TextBox* nameBox_ = nullptr;
    TextBox* remarksBox_ = nullptr;
    std::string name_;
    std::string remarks_;
};
