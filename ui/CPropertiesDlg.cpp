#include "ui/CPropertiesDlg.h"

#include "core/MMain.h"
#include "core/RecordText.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "platform/DialogFrame.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "ui/TrimBlanks.h"

namespace {

constexpr int kNameLimit = 32;
constexpr int kRemarksLimit = 255;

} // namespace

CPropertiesDlg::CPropertiesDlg(std::string caption, int clientWidth, int clientHeight, int frameHeight)
    : CModalDialog(std::move(caption), clientWidth, clientHeight), frameHeight_(frameHeight)
{
}

void CPropertiesDlg::Fill(const std::string& name, const std::string& remarks)
{
    name_.clear();
    remarks_.clear();
    Load();
    nameBox_->SetText(name);
    remarksBox_->SetText(remarks);
}

void CPropertiesDlg::LoadMoreControls(DialogWindow&, const DialogFrame&)
{
}

void CPropertiesDlg::ConfirmMore()
{
}

std::shared_ptr<CMap> CPropertiesDlg::FirstMapNamed(const std::string& name)
{
    const auto app = GetApp();
    const auto game = app ? app->Game() : nullptr;
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    if (!group) {
        return nullptr;
    }
    const int position = SearchByName(group->Maps(), name);
    return position > 0 ? group->Maps().Item(position) : nullptr;
}

void CPropertiesDlg::LoadControls(DialogWindow& window)
{
    const DialogFrame& frame = window.Add<DialogFrame>({60, 0, 5592, frameHeight_});
    Label& nameLabel =
        window.AddLabel("&Name:", frame.Inside({60, 240, 852, 192}), {.align = LabelStyle::Align::Right});
    nameBox_ = &window.AddTextBox(frame.Inside({1020, 180, 4452, 300}),
                                  {.maxLength = kNameLimit, .characters = RecordText::Rule()});
    nameLabel.SetBuddy(*nameBox_);
    Label& remarksLabel =
        window.AddLabel("&Remarks:", frame.Inside({60, 600, 852, 192}), {.align = LabelStyle::Align::Right});
    remarksBox_ = &window.AddTextBox(frame.Inside({1020, 540, 4452, 2088}), {.multiLine = true,
                                                                             .maxLength = kRemarksLimit,
                                                                             .horizontalScrollBar = true,
                                                                             .verticalScrollBar = true,
                                                                             .characters = RecordText::Rule()});
    remarksLabel.SetBuddy(*remarksBox_);
    LoadMoreControls(window, frame);
    window.AddButton("&OK", {5760, 120, 1392, 312}, DialogWindow::ButtonRole::Ok);
    window.AddButton("&Cancel", {5760, 480, 1392, 312}, DialogWindow::ButtonRole::Cancel);
    window.SetFirstControl(*nameBox_);
}

bool CPropertiesDlg::ValidName(const std::string& name)
{
    return name.find_first_of("\\/:*?\"<>|&") == std::string::npos;
}

bool CPropertiesDlg::Confirm()
{
    const std::string name = TrimBlanks(nameBox_->Text());
    const std::string remarks = TrimBlanks(remarksBox_->Text());
    nameBox_->SetText(name);
    remarksBox_->SetText(remarks);
    if (name.empty()) {
        Refuse("Name cannot be blank.", *nameBox_);
        return false;
    }
    if (!ValidName(name)) {
        // A line break as message boxes here take it, then a tab before the characters.
        Refuse("Name cannot contain any of the following characters:\n\t\\/:*?\"<>|&", *nameBox_);
        return false;
    }
    if (NameInUse(name)) {
        Refuse("A Map named '" + name + "' already exists.", *nameBox_);
        return false;
    }
    name_ = name;
    remarks_ = remarks;
    ConfirmMore();
    return true;
}
