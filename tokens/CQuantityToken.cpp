/*
 * Handles stacks of identical pieces whose count is kept in the unit's Data. Dropping a stack onto
 * another stack of the same token merges them. The right-click menu passes Edit, Add, Subtract and
 * Delete to CUnitCount, and handles Toggle Moved and the splits here. A split lowers the original
 * count, places a new unit beside it and gives it the split amount, all in one action group, so a
 * single undo reverses it.
 */
#include "tokens/CQuantityToken.h"

#include "actions/CActionAddUnit.h"
#include "actions/CActionDeleteUnit.h"
#include "actions/CActionEditUnit.h"
#include "actions/CActionGroup.h"
#include "actions/CMethodTrace.h"
#include "core/CIdMaker.h"
#include "core/FSplitUnitDlg.h"
#include "core/RoundToLong.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/pictures/ImageList.h"
#include "platform/runtime/RuntimeError.h"
#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"
#include "tokens/CUnitCount.h"

namespace {

// The fixed splits of the menu, each offered while at least one piece would stay behind.
struct FixedSplit {
    const char* caption;
    const char* context;
    std::int32_t amount;
};
// Each chosen context string is matched against these entries after the menu closes.
constexpr FixedSplit kFixedSplits[] = {
    {"Split Off &1", "SPLIT_1", 1},
    {"Split Off &2 ", "SPLIT_2", 2},
    {"Split Off &5", "SPLIT_5", 5},
    {"Split Off 1&0", "SPLIT_10", 10},
};

} // namespace

std::string CQuantityToken::DefaultCaption(const IGameContext* module) const
{
    return CUnitCount::Caption(module, DefaultData());
}

void CQuantityToken::HandleMove(CActionMgr& history, std::int32_t x, std::int32_t y, const std::shared_ptr<CUnit>& unit)
{
    CTokenSteps(history).Move(*unit, x, y, true);
}

void CQuantityToken::HandleMoveOnto(CActionMgr& history, const std::shared_ptr<CUnit>& srcUnit,
                                    const std::shared_ptr<CUnit>& destUnit)
{
    // A stack dropped onto itself would double and then vanish, and one dropped onto another
    // kind of piece would lose what it is.
    if (srcUnit->Id() == destUnit->Id() || srcUnit->Token()->Id() != destUnit->Token()->Id()) {
        return;
    }
    const std::int32_t sum = CUnitCount::Add(CUnitCount::Read(destUnit->Data()), CUnitCount::Read(srcUnit->Data()));
    const CTokenSteps steps(history);
    auto merge = std::make_shared<CActionGroup>();
    merge->SetCaption("Merge Units");
    // The destination's count is set before the source is deleted, and the destination keeps its
    // own moved mark. Both steps sit in one group, so undo restores both stacks.
    merge->AddAction(CUnitCount::SetAction(steps, destUnit->Id(), sum, destUnit->HasMoved()));
    merge->AddAction(steps.DeleteAction(srcUnit));
    steps.Execute(merge);
}

void CQuantityToken::HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit)
{
    const CTokenSteps steps(history);
    const CMethodTrace trace(steps.Context().trace.get(), "IToken_HandleRightClick", "CQuantityToken");
    const std::int32_t count = CUnitCount::Read(unit->Data());
    CTokenMenu menu(steps);
    menu.Add("&Edit", "EDIT");
    menu.AddSeparator();
    if (count < CUnitCount::kMaximum) {
        menu.Add("&Add 1", "ADD_1");
    }
    // A stack of 1 gets neither Subtract nor any split, because those would leave no piece behind.
    if (count >= 2) {
        menu.Add("&Subtract 1", "SUB_1");
        menu.AddSeparator();
        for (const FixedSplit& split : kFixedSplits) {
            // The strict comparison keeps at least one piece behind. For example, a count of 5
            // offers splits of 1 and 2 but not 5 or 10.
            if (count > split.amount) {
                menu.Add(split.caption, split.context);
            }
        }
        menu.Add("&Custom Split", "SPLIT_x");
    }
    menu.AddSeparator();
    menu.Add("&Delete", "DELETE");
    menu.AddSeparator();
    menu.Add("Toggle &Moved", "MOVED");

    trace.Denote("Showing Menu");
    const std::string chosen = menu.Choose();
    // A true result means CUnitCount handled the choice. Toggle Moved and the splits return false
    // and fall through to the code below.
    if (CUnitCount::RunMenuChoice(steps, unit, chosen, 1)) {
        return;
    }
    if (chosen == "MOVED") {
        // Data and caption are rewritten unchanged, and only the moved mark is flipped.
        steps.Edit(*unit, unit->Data(), unit->Caption(), !unit->HasMoved());
    } else if (chosen == "SPLIT_x") {
        SplitUnit(steps, *unit, kAskUser);
    }
    // Each split context is distinct, so at most one entry matches. This loop matches nothing
    // after SPLIT_x or MOVED.
    for (const FixedSplit& split : kFixedSplits) {
        if (chosen == split.context) {
            SplitUnit(steps, *unit, split.amount);
        }
    }
}

void CQuantityToken::SplitUnit(const CTokenSteps& steps, const CUnit& unit, std::int32_t amount) const
{
    // kAskUser means the amount comes from the dialog. Cancelling it returns before any action
    // exists, so the unit is untouched.
    if (amount == kAskUser) {
        const auto dialog = steps.Window(&CGui::SplitUnitDlg);
        if (dialog->Display(unit) != DialogResult::Ok) {
            return;
        }
        amount = dialog->Value();
    }
    const auto [x, y] = SplitPlace(steps.Module(), unit);
    auto added = steps.PlaceAction(*this, x, y);
    // Made now, so that the last step can name the new unit before it exists.
    added->AddedUnitId = steps.NewId();

    auto split = std::make_shared<CActionGroup>();
    split->SetCaption("Split Off " + std::to_string(amount));
    // The order is: reduce the original, add the new unit, then set its count. For example,
    // splitting 2 from 7 leaves 5 and creates a unit of 2. Both units carry the original's moved
    // mark.
    split->AddAction(CUnitCount::SetAction(steps, unit.Id(), CUnitCount::Add(CUnitCount::Read(unit.Data()), -amount),
                                           unit.HasMoved()));
    split->AddAction(added);
    split->AddAction(CUnitCount::SetAction(steps, added->AddedUnitId, amount, unit.HasMoved()));
    steps.Execute(split);
}

// The new unit is placed one region width to the right and one region height up, kept inside the
// map's right edge and top edge. Half the image size is then added to each coordinate. For
// example, with region left 0 and size 20 x 20, map width 500 and an image of 40 x 30, a unit at
// (490, 10) gives x 510, clamped to 480, and y -10, raised to 0. The result is (500, 15).
std::pair<std::int32_t, std::int32_t> CQuantityToken::SplitPlace(const IGameContext& module, const CUnit& unit) const
{
    const auto images = module.UnitImgLst();
    if (!images) {
        // Without a unit image list there is no image size to offset by, so the method throws
        // instead of guessing.
        throw RuntimeError(Errors::ObjectNotSet, "CQuantityToken.SplitUnit", "the game module is not active");
    }
    // In 64 bits: places read from a game file may lie anywhere in the 32-bit range.
    std::int64_t x = std::int64_t{unit.x()} + RegionWidth();
    if (x + RegionLeft() + RegionWidth() > module.MapWidth()) {
        x = std::int64_t{module.MapWidth()} - RegionLeft() - RegionWidth();
    }
    std::int64_t y = std::int64_t{unit.y()} - RegionHeight();
    if (y < 0) {
        y = 0;
    }
    return {RoundToLong(static_cast<double>(x) + images->ImageWidth() / 2.0),
            RoundToLong(static_cast<double>(y) + images->ImageHeight() / 2.0)};
}
