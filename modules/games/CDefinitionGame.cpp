/*
 * Runs a module described by a definition and its module file. Initialize stores both. Activate
 * loads the definition's body, fills three borrowed image lists with each token's pictures,
 * unpacks the map and builds the tokens and tool actions, and only then stores them all.
 * Deactivate gives the lists back to the pool and drops what Activate built, and Dispose lets go
 * of the module file. The starting game comes from a member of the module file or, when the
 * definition names none, is built empty.
 */
#include "modules/games/CDefinitionGame.h"

#include "actions/CActToolClearArrows.h"
#include "actions/CActToolResetMoved.h"
#include "core/CUtility.h"
#include "core/IPersistMgr.h"
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/tokens/CArrowToken.h"
#include "model/tokens/CEmptyToken.h"
#include "model/tokens/CNumericToken.h"
#include "model/tokens/CQuantityToken.h"
#include "model/tokens/CTextToken.h"
#include "modules/CImageListMgr.h"
#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"
#include "modules/games/CImageListLoan.h"
#include "platform/ImageList.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace {

constexpr float kMapTitleTime = 0.0f;
// Map sizes in twips are divided by this: 5670 twips give 5670 / 15 = 378 pixels.
constexpr float kTwipsPerPixel = 15.0f;
constexpr int kDragSide = 32;

// The token kind a definition names; a record that a failed body left empty is an image token.
std::shared_ptr<IToken> CreateToken(const std::string& className)
{
    // Lowercased first, so the match ignores case: "CArrowToken" and "carrowtoken" both give an
    // arrow. Any other name, the empty one included, gives an empty token.
    const std::string kind = TextCodec::Lower(className);
    if (kind == "cquantitytoken") {
        return std::make_shared<CQuantityToken>();
    }
    if (kind == "cnumerictoken") {
        return std::make_shared<CNumericToken>();
    }
    if (kind == "ctexttoken") {
        return std::make_shared<CTextToken>();
    }
    if (kind == "carrowtoken") {
        return std::make_shared<CArrowToken>();
    }
    return std::make_shared<CEmptyToken>();
}

bool HasTokenClass(const CVector<IToken>& tokens, const std::string& name)
{
    // Items are read from 1 to Count; the first match ends the walk.
    for (int i = 1; i <= tokens.Count(); ++i) {
        if (TextCodec::CompareIgnoringCase(tokens.Item(i)->Class(), name) == 0) {
            return true;
        }
    }
    return false;
}

// Sizes come from the definition: the list refuses sides beyond its limits (error 380).
void SetUp(ImageList& list, std::int32_t maskColor, std::int32_t height, std::int32_t width)
{
    list.SetMaskColor(maskColor);
    list.SetImageHeight(height);
    list.SetImageWidth(width);
    list.SetUseMaskColor(true);
}

std::int32_t ToPixels(int himetric)
{
    const float twips = GetApp()->Utility()->HimetricToTwips(static_cast<float>(himetric));
    // nearbyint rounds in the current rounding mode, to nearest even by default: 22.5 pixels
    // become 22, and 22.6 become 23.
    return static_cast<std::int32_t>(std::nearbyint(twips / kTwipsPerPixel));
}

} // namespace

std::string CDefinitionGame::Id() const { return definition_->Id(); }
std::string CDefinitionGame::Caption() const { return definition_->Title(); }
std::string CDefinitionGame::FontName() const { return definition_->FontName(); }
float CDefinitionGame::FontSize() const { return definition_->FontSize(); }
bool CDefinitionGame::HasTransparentLabel() const { return definition_->HasTransparentLabels(); }
std::string CDefinitionGame::MultiplierPrefix() const { return definition_->MultiplierPrefix(); }
std::int32_t CDefinitionGame::LabelForeColor() const { return definition_->LabelForeColor(); }
std::int32_t CDefinitionGame::LabelBackColor() const { return definition_->LabelBackColor(); }
std::int32_t CDefinitionGame::LabelMovedColor() const { return definition_->LabelMovedColor(); }

void CDefinitionGame::Initialize(std::shared_ptr<CModuleDefinition> definition,
                                 std::shared_ptr<CResFileMgr> resourceFile)
{
    definition_ = std::move(definition);
    resourceFile_ = std::move(resourceFile);
}

void CDefinitionGame::Activate(IProgressMonitor& monitor)
{
    monitor.UpdateStatus(ActivationText(), 0.2f);
    // Without its body the module has no board, tokens or initial game: it cannot be used.
    if (!definition_->BodyLoaded() && !definition_->LoadBody()) {
        throw RuntimeError(Errors::DefinitionUnreadable, "CDefinitionGame.Activate", "'" + definition_->Title() + "'");
    }
    const auto pool = GetApp()->ImageListMgr();
    // Three lists are borrowed from the application's pool; they become the game's only at Keep
    // below.
    CImageListLoan pallet(pool);
    CImageListLoan unit(pool);
    CImageListLoan drag(pool);
    SetUp(pallet.List(), definition_->MaskColor(), definition_->PalletHeight(), definition_->PalletWidth());
    SetUp(unit.List(), definition_->MaskColor(), definition_->UnitHeight(), definition_->UnitWidth());
    SetUp(drag.List(), definition_->MaskColor(), kDragSide, kDragSide);

    monitor.UpdateStatus("Loading the Map...", kMapTitleTime);
    // The map is decoded whole; a missing or damaged map member raises, and nothing of the module
    // is kept.
    auto map = resourceFile_->UnpackImage(definition_->MapFile());
    auto tokens = LoadTokens(monitor, pallet.List(), unit.List(), drag.List());
    auto actions = std::make_shared<CVector<IActionTool>>();
    // Tool actions are offered only for the token kinds the module uses: quantity tokens bring the
    // reset-moved action, and arrow tokens the clear-arrows one.
    if (HasTokenClass(*tokens, "CQuantityToken")) {
        actions->AddItem(std::make_shared<CActToolResetMoved>());
    }
    if (HasTokenClass(*tokens, "CArrowToken")) {
        actions->AddItem(std::make_shared<CActToolClearArrows>());
    }

    // Everything is in hand: the module becomes whole at once.
    palletImgLst_ = pallet.Keep();
    unitImgLst_ = unit.Keep();
    dragImgLst_ = drag.Keep();
    mapPicture_ = std::move(map);
    tokens_ = std::move(tokens);
    customActions_ = std::move(actions);
    customTools_ = std::make_shared<CVector<IActionTool>>();
}

std::shared_ptr<CVector<IToken>> CDefinitionGame::LoadTokens(IProgressMonitor& monitor, ImageList& pallet,
                                                             ImageList& unit, ImageList& drag) const
{
    auto tokens = std::make_shared<CVector<IToken>>();
    // Tokens are numbered from 1 to TokenCount; a count of 0 or less gives an empty vector.
    const std::int16_t count = definition_->TokenCount();
    for (std::int16_t i = 1; i <= count; ++i) {
        monitor.UpdateStatus("Loading Unit " + std::to_string(i) + " of " + std::to_string(count) + "...", 0.0f);
        auto token = CreateToken(definition_->TokenClass(i));
        const std::string& id = definition_->TokenId(i);
        token->Constructor(id, i, definition_->Category(definition_->TokenCategoryNum(i)), definition_->TokenCaption(i),
                           id, definition_->UnitWidth(), definition_->UnitHeight(), definition_->TokenRegionLeft(i),
                           definition_->TokenRegionTop(i), definition_->TokenRegionWidth(i),
                           definition_->TokenRegionHeight(i));
        token->SetCustom(definition_->TokenCustomData(i));
        tokens->AddItem(token);
        // The pictures go in under the token's id, after the token is in the vector; a picture
        // that fails raises out of Activate.
        AddPictures(i, id, pallet, unit, drag);
    }
    return tokens;
}

void CDefinitionGame::AddPictures(std::int16_t index, const std::string& id, ImageList& pallet, ImageList& unit,
                                  ImageList& drag) const
{
    // Every distinct picture file of a token is extracted once.
    const std::string& dragFile = definition_->TokenDragFile(index);
    // These are copies rather than references because a name is cleared once its list has the
    // picture, which the later steps read as done.
    std::string palletFile = definition_->TokenPalletFile(index);
    std::string unitFile = definition_->TokenUnitFile(index);
    const auto dragPicture = resourceFile_->UnpackImage(dragFile);
    drag.Add(id, *dragPicture);
    // Example: drag and pallet "a" with unit "b" gives two unpacks; drag "d" with pallet and unit
    // "p" also gives two, and "p" goes into both lists. Names match here only when they are equal
    // as strings.
    if (palletFile == dragFile) {
        pallet.Add(id, *dragPicture);
        palletFile.clear();
    }
    if (unitFile == dragFile) {
        unit.Add(id, *dragPicture);
        unitFile.clear();
    }
    // A pallet name left empty here, either cleared above or empty in the definition while the
    // drag name is not, adds no pallet image.
    if (!palletFile.empty()) {
        const auto palletPicture = resourceFile_->UnpackImage(palletFile);
        pallet.Add(id, *palletPicture);
        if (unitFile == palletFile) {
            unit.Add(id, *palletPicture);
            unitFile.clear();
        }
    }
    if (!unitFile.empty()) {
        unit.Add(id, *resourceFile_->UnpackImage(unitFile));
    }
}

void CDefinitionGame::Deactivate()
{
    const auto pool = GetApp()->ImageListMgr();
    // A list already released is null and is skipped, so a second Deactivate releases nothing
    // twice.
    for (auto* list : {&palletImgLst_, &unitImgLst_, &dragImgLst_}) {
        if (*list) {
            pool->ReleaseImageList(*list);
            list->reset();
        }
    }
    mapPicture_.reset();
    tokens_.reset();
    customTools_.reset();
}

void CDefinitionGame::Dispose()
{
    // Only this game's share of the reader is dropped; its extracted files are deleted when the
    // last holder lets go.
    resourceFile_.reset();
}

std::shared_ptr<CGame> CDefinitionGame::CreateDefaultGame()
{
    const std::string& initialGame = definition_->InitialGameFile();
    if (initialGame.empty()) {
        return NewGame();
    }
    std::string stored;
    try {
        stored = resourceFile_->UnpackFile(initialGame);
    } catch (const RuntimeError&) {
        return nullptr; // a damaged member is no game
    }
    // An empty name means the module file has no such member. The result is null, as for a damaged
    // member, where CStoredGame::Read raises instead.
    if (stored.empty()) {
        return nullptr;
    }
    // The cache folder's name ends in "/", so the relative name is joined to it directly; whatever
    // FileToGame returns, null included, is passed on.
    return GetApp()->PersistMgr()->FileToGame(resourceFile_->CacheDir() + stored);
}

std::shared_ptr<CGame> CDefinitionGame::NewGame() const
{
    const auto utility = GetApp()->Utility();
    auto game = std::make_shared<CGame>();
    // The game, group and map each get a fresh id, and the map is built with its group's id.
    game->Constructor(utility->GenerateId());
    game->SetName("Untitled");
    auto group = std::make_shared<CMapGroup>();
    group->Constructor(utility->GenerateId());
    game->MapGroups().AddItem(group);
    auto map = std::make_shared<CMap>();
    map->Constructor(utility->GenerateId(), group->Id());
    map->SetName("Initial_Setup");
    group->Maps().AddItem(map);
    group->SwitchTo(map);
    game->SwitchTo(group);
    return game;
}

std::int32_t CDefinitionGame::MapWidth() const
{
    // -1 while no map is held, that is, before Activate or after Deactivate.
    return mapPicture_ ? ToPixels(mapPicture_->HimetricWidth()) : -1;
}

std::int32_t CDefinitionGame::MapHeight() const
{
    return mapPicture_ ? ToPixels(mapPicture_->HimetricHeight()) : -1;
}
