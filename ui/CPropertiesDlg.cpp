#include "ui/CPropertiesDlg.h"

#include "core/MMain.h"
#include "core/RecordText.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "platform/controls/DialogFrame.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"
#include "ui/TrimBlanks.h"

#include <algorithm>

namespace {

constexpr int kNameLimit = 32;
constexpr int kRemarksLimit = 255;
// The frame's columns, in twips from its left: the labels, right-aligned, and beside them
// the boxes, which end where the frame's room ends.
constexpr int kLabelsLeft = 60;
constexpr int kLabelsWidth = 852;
constexpr int kLabelsToBoxes = 108;
constexpr int kBoxesRight = 5472;
// However wide a font makes the captions, the boxes keep half the frame.
constexpr int kWidestLabels = 2700;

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
    Label& nameLabel = window.AddLabel("&Name:", frame.Inside({kLabelsLeft, 240, kLabelsWidth, 192}),
                                       {.align = LabelStyle::Align::Right});
    Label& remarksLabel = window.AddLabel("&Remarks:", frame.Inside({kLabelsLeft, 600, kLabelsWidth, 192}),
                                          {.align = LabelStyle::Align::Right});
    // The labels' column holds the wider caption whole in the labels' font, whatever font the
    // machine gives them; the boxes beside it give up the room it takes beyond its own.
    const int labelsWidth =
        std::clamp(std::max(nameLabel.WholeWidth(), remarksLabel.WholeWidth()), kLabelsWidth, kWidestLabels);
    nameLabel.SetBounds(frame.Inside({kLabelsLeft, 240, labelsWidth, 192}));
    remarksLabel.SetBounds(frame.Inside({kLabelsLeft, 600, labelsWidth, 192}));
    boxesLeft_ = kLabelsLeft + labelsWidth + kLabelsToBoxes;
    nameBox_ = &window.AddTextBox(frame.Inside({boxesLeft_, 180, kBoxesRight - boxesLeft_, 300}),
                                  {.maxLength = kNameLimit, .characters = RecordText::Rule()});
    nameLabel.SetBuddy(*nameBox_);
    remarksBox_ = &window.AddTextBox(frame.Inside({boxesLeft_, 540, kBoxesRight - boxesLeft_, 2088}),
                                     {.multiLine = true,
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
