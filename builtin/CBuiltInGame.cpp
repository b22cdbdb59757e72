/*
 * Builds a game module from the built-in table info_. Initialize keeps the resource file, and
 * Activate keeps it open, borrows three image lists (pallet and unit at the module's unit size,
 * drag at 32 by 32 pixels), unpacks the map picture, makes one token per table row and passes
 * everything to BecomeActive in one call. Each token is created by its class name, sized from the
 * unit list and given its pictures in all three lists. Progress texts go to the monitor along the
 * way.
 */
#include "builtin/CBuiltInGame.h"

#include "actions/CActToolClearArrows.h"
#include "actions/CActToolResetMoved.h"
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "model/IToken.h"
#include "modules/CImageListLoan.h"
#include "modules/CImageListMgr.h"
#include "modules/CResFileMgr.h"
#include "modules/CStoredGame.h"
#include "modules/CTokenPictures.h"
#include "platform/pictures/ImageList.h"
#include "platform/runtime/RuntimeError.h"
#include "tokens/CTokenFactory.h"

#include <cmath>

namespace {

constexpr int kDragSide = 32;
// Passed with the activation text; the later status texts pass 0.
constexpr float kActivationTextTime = 0.2f;

// A row without a unit picture of its own shows its pallet picture on the map.
std::string UnitFile(const CBuiltInTokenRow& row)
{
    return std::string(row.UnitFile.empty() ? row.PalletFile : row.UnitFile);
}

} // namespace

std::shared_ptr<::Picture> CBuiltInGame::Picture() const
{
    return picture_.Get(resourceFile_.get(), std::string(info_.ModulePicture),
                        CTokenPictures::MainWindowReport(Caption()));
}

void CBuiltInGame::Initialize(std::shared_ptr<CModuleDefinition> /*definition*/,
                              std::shared_ptr<CResFileMgr> resourceFile)
{
    resourceFile_ = std::move(resourceFile);
}

void CBuiltInGame::Activate(IProgressMonitor& monitor)
{
    monitor.UpdateStatus(std::string(info_.ActivationText), kActivationTextTime);
    // One open for the whole game: the pictures and the starting game come from it.
    auto moduleFile = resourceFile_->KeepOpen();
    const auto pool = GetApp()->ImageListMgr();
    // All three loans come from the application's image list pool and use the module's mask
    // colour.
    CImageListLoan pallet(pool, info_.MaskColor, info_.UnitWidth, info_.UnitHeight);
    CImageListLoan unit(pool, info_.MaskColor, info_.UnitWidth, info_.UnitHeight);
    CImageListLoan drag(pool, info_.MaskColor, kDragSide, kDragSide);

    monitor.UpdateStatus(std::string(info_.MapStatusText), 0);
    auto map = resourceFile_->UnpackImage(std::string(info_.MapPicture));
    auto tokens = LoadTokens(monitor, pallet.List(), unit.List(), drag.List());

    // Everything is in hand: the module becomes whole at once.
    BecomeActive(std::move(moduleFile), pallet, unit, drag, std::move(map), std::move(tokens), CreateCustomActions());
}

std::shared_ptr<CVector<IToken>> CBuiltInGame::LoadTokens(IProgressMonitor& monitor, ImageList& pallet, ImageList& unit,
                                                          ImageList& drag) const
{
    CTokenPictures pictures = CTokenPictures::OfModuleFile(resourceFile_, Caption());

    auto tokens = std::make_shared<CVector<IToken>>();
    // The index counts rows from 1, and the first UnitRows rows are reported as units. Example: 40
    // rows with UnitRows 30 show "Loading Unit 30 of 40..." and then "Loading Piece 31 of 40...".
    const std::string ending = " of " + std::to_string(info_.Tokens.size()) + "...";
    std::int16_t index = 0;
    for (const CBuiltInTokenRow& row : info_.Tokens) {
        ++index;
        const char* prefix = index <= info_.UnitRows ? "Loading Unit " : "Loading Piece ";
        monitor.UpdateStatus(prefix + std::to_string(index) + ending, 0);
        auto token = CreateToken(row, index, unit);
        if (row.ArrowColor) {
            // The arrow colour is kept in the token's custom field as decimal text.
            token->SetCustom(std::to_string(*row.ArrowColor));
        }
        LoadTokenImages(pictures, *token, row, pallet, unit, drag);
        tokens->AddItem(std::move(token));
    }
    return tokens;
}

std::shared_ptr<IToken> CBuiltInGame::CreateToken(const CBuiltInTokenRow& row, std::int16_t index,
                                                  const ImageList& unit) const
{
    auto token = CTokenFactory::Create(std::string(row.Class));
    // An unknown class name stops the whole activation with an error.
    if (!token) {
        throw RuntimeError(Errors::InvalidProcedureCall, "CBuiltInGame.CreateToken",
                           "no token kind " + std::string(row.Class));
    }
    const std::int32_t width = unit.ImageWidth();
    const std::int32_t height = unit.ImageHeight();
    // A row may give the size of a click region centred in the picture (halves of a pixel
    // to the even side); -1 asks for the whole picture.
    const bool whole = row.RegionWidth == -1 || row.RegionHeight == -1;
    const auto centred = [](std::int32_t outer, std::int32_t inner) {
        // Rounds to nearest using the current rounding mode, which by default sends halves to the
        // even side. Example: a 48-pixel picture with a 21-pixel region gives 27 / 2 = 13.5, so
        // the offset is 14.
        return static_cast<std::int32_t>(std::nearbyint((outer - inner) / 2.0));
    };
    const std::string id(row.Id);
    token->Constructor(id, index, std::make_shared<const std::string>(row.Category), std::string(row.Caption), id,
                       width, height, whole ? -1 : centred(width, row.RegionWidth),
                       whole ? -1 : centred(height, row.RegionHeight), whole ? -1 : row.RegionWidth,
                       whole ? -1 : row.RegionHeight);
    return token;
}

void CBuiltInGame::LoadTokenImages(CTokenPictures& pictures, const IToken& token, const CBuiltInTokenRow& row,
                                   ImageList& pallet, ImageList& unit, ImageList& drag)
{
    // Image k of each list is row k's, a picture that several rows share included.
    pictures.Add(drag, token.DragImage(), std::string(row.DragFile));
    pictures.Add(pallet, token.PalletImage(), std::string(row.PalletFile));
    // An arrow's unit image is its end point, kept under the arrow's empty unit key.
    pictures.Add(unit, token.UnitImage(), UnitFile(row));
}

std::shared_ptr<CVector<IActionTool>> CBuiltInGame::CreateCustomActions() const
{
    auto actions = std::make_shared<CVector<IActionTool>>();
    // Actions are added in table order; any value other than ResetMoved gives a clear-arrows tool.
    for (const BuiltInAction action : info_.Actions) {
        if (action == BuiltInAction::ResetMoved) {
            actions->AddItem(std::make_shared<CActToolResetMoved>());
        } else {
            actions->AddItem(std::make_shared<CActToolClearArrows>());
        }
    }
    return actions;
}

void CBuiltInGame::Dispose()
{
    resourceFile_.reset();
}

std::shared_ptr<CGame> CBuiltInGame::CreateDefaultGame()
{
    // The starting game is read from the resource file, as the table's default game names it.
    return CStoredGame::Read(*resourceFile_, info_.DefaultGame(), Caption());
}
