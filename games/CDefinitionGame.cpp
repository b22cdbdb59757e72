/*
 * Runs a module that is driven by a module definition. Initialize hands in the definition and its
 * module file. Activate loads the body if it has not yet been loaded, borrows the image lists,
 * unpacks the map, builds the tokens with their pictures and chooses the action tools, then passes
 * everything to BecomeActive in a single call. CreateDefaultGame returns a new game when the
 * definition names no starting game; otherwise it checks the stored game against the definition's
 * tokens and then reads it. The accessors answer empty values once the definition has been
 * released, and RequireFiles guards every step that needs both the definition and the module file.
 */
#include "games/CDefinitionGame.h"

#include "actions/CActToolClearArrows.h"
#include "actions/CActToolResetMoved.h"
#include "core/CRecordTokens.h"
#include "core/CZlib.h"
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "core/ModuleDefinitionValues.h"
#include "core/PackedModuleLayout.h"
#include "model/CGame.h"
#include "modules/CImageListLoan.h"
#include "modules/CImageListMgr.h"
#include "modules/CModuleDefinition.h"
#include "modules/CNewGame.h"
#include "modules/CResFileMgr.h"
#include "modules/CStoredGame.h"
#include "modules/CTokenPictures.h"
#include "platform/pictures/ImageList.h"
#include "platform/runtime/RuntimeError.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CTokenFactory.h"

namespace {

constexpr float kMapTitleTime = 0.0f;
// Drag pictures are always this many units on each side, while the palette and unit sizes come
// from the definition.
constexpr int kDragSide = 32;

// Compares class names without regard to case and stops at the first match.
bool HasTokenClass(const CVector<IToken>& tokens, const std::string& name)
{
    for (int i = 1; i <= tokens.Count(); ++i) {
        if (TextCodec::CompareIgnoringCase(tokens.Item(i)->Class(), name) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// After Dispose the definition is gone: the module answers empty values, and its work
// (activating, the starting game) fails with an error, so that a late caller never crashes.
std::string CDefinitionGame::Id() const
{
    return definition_ ? definition_->Id() : "";
}
std::string CDefinitionGame::Caption() const
{
    return definition_ ? definition_->Title() : "";
}
std::string CDefinitionGame::FontName() const
{
    return definition_ ? definition_->FontName() : "";
}
float CDefinitionGame::FontSize() const
{
    return definition_ ? definition_->FontSize() : 0.0f;
}
bool CDefinitionGame::HasTransparentLabel() const
{
    return definition_ && definition_->HasTransparentLabels();
}
std::string CDefinitionGame::MultiplierPrefix() const
{
    return definition_ ? definition_->MultiplierPrefix() : "";
}
std::int32_t CDefinitionGame::LabelForeColor() const
{
    return definition_ ? definition_->LabelForeColor() : 0;
}
std::int32_t CDefinitionGame::LabelBackColor() const
{
    return definition_ ? definition_->LabelBackColor() : 0;
}
std::int32_t CDefinitionGame::LabelMovedColor() const
{
    return definition_ ? definition_->LabelMovedColor() : 0;
}

void CDefinitionGame::RequireFiles(const char* source) const
{
    // Either reference alone suffices to refuse: the base Dispose drops only the module file,
    // while CStandardGame drops both.
    if (!definition_ || !resourceFile_) {
        throw RuntimeError(Errors::ObjectNotSet, source, "the module has been disposed");
    }
}

void CDefinitionGame::Initialize(std::shared_ptr<CModuleDefinition> definition,
                                 std::shared_ptr<CResFileMgr> resourceFile)
{
    definition_ = std::move(definition);
    resourceFile_ = std::move(resourceFile);
}

void CDefinitionGame::Activate(IProgressMonitor& monitor)
{
    RequireFiles("CDefinitionGame.Activate");
    monitor.UpdateStatus(ActivationText(), 0.2f);
    // One open for the whole game: the body, the pictures and the initial game come from it.
    auto moduleFile = resourceFile_->KeepOpen();
    // Without its body the module has no board, tokens or initial game: it cannot be used.
    // The reason goes with the refusal, as Install Module gives it.
    if (!definition_->BodyLoaded() && !definition_->LoadBody()) {
        throw RuntimeError(Errors::DefinitionUnreadable, "CDefinitionGame.Activate", definition_->FailureReason());
    }
    const auto pool = GetApp()->ImageListMgr();
    // The palette and unit lists take the definition's sizes, bounded by the two maxima; the drag
    // list has a fixed size. The loans are passed to BecomeActive by reference.
    CImageListLoan pallet(pool, definition_->MaskColor(), definition_->PalletWidth(), definition_->PalletHeight(),
                          ModuleDefinitionValues::kMaxPalletSide);
    CImageListLoan unit(pool, definition_->MaskColor(), definition_->UnitWidth(), definition_->UnitHeight(),
                        ModuleDefinitionValues::kMaxUnitSide);
    CImageListLoan drag(pool, definition_->MaskColor(), kDragSide, kDragSide);

    monitor.UpdateStatus("Loading the Map...", kMapTitleTime);
    auto map = resourceFile_->UnpackImage(definition_->MapFile());
    auto tokens = LoadTokens(monitor, pallet.List(), unit.List(), drag.List());
    auto actions = std::make_shared<CVector<IActionTool>>();
    // The tools depend on which token classes are present and are tested separately, so the list
    // holds no tools, one tool or two.
    if (HasTokenClass(*tokens, "CQuantityToken")) {
        actions->AddItem(std::make_shared<CActToolResetMoved>());
    }
    if (HasTokenClass(*tokens, "CArrowToken")) {
        actions->AddItem(std::make_shared<CActToolClearArrows>());
    }

    // Everything is in hand: the module becomes whole at once.
    BecomeActive(std::move(moduleFile), pallet, unit, drag, std::move(map), std::move(tokens), std::move(actions));
}

std::shared_ptr<CVector<IToken>> CDefinitionGame::LoadTokens(IProgressMonitor& monitor, ImageList& pallet,
                                                             ImageList& unit, ImageList& drag) const
{
    // Every loop below runs from 1 to count; with no tokens the list is empty and no pictures are
    // added.
    const std::int16_t count = definition_->TokenCount();
    CTokenPictures pictures = CTokenPictures::OfModuleFile(resourceFile_, Caption());
    // A list of no size takes the size of the first of its pictures that can be shown.
    const auto sizeFrom = [this, count](const std::string& (CModuleDefinition::*file)(std::int16_t) const) {
        std::vector<std::string> members;
        for (int i = 1; i <= count; ++i) {
            if (const std::string& member = (*definition_.*file)(static_cast<std::int16_t>(i)); !member.empty()) {
                members.push_back(member);
            }
        }
        return members;
    };
    // Only a list that the definition left with a width or height of zero or less is sized from
    // its pictures; a list with both sides set keeps them.
    if (pallet.ImageWidth() <= 0 || pallet.ImageHeight() <= 0) {
        pictures.SizeList(pallet, sizeFrom(&CModuleDefinition::TokenPalletFile));
    }
    if (unit.ImageWidth() <= 0 || unit.ImageHeight() <= 0) {
        pictures.SizeList(unit, sizeFrom(&CModuleDefinition::TokenUnitFile));
    }
    auto tokens = std::make_shared<CVector<IToken>>();
    // Positions follow the definition's token numbers, so token i is the i-th item of the list.
    for (int position = 1; position <= count; ++position) {
        const auto i = static_cast<std::int16_t>(position);
        monitor.UpdateStatus("Loading Unit " + std::to_string(i) + " of " + std::to_string(count) + "...", 0.0f);
        auto token = CTokenFactory::Create(definition_->TokenClass(i));
        if (!token) {
            // Substituting an empty token keeps the list the same length as the definition, so
            // positions still line up.
            token = std::make_shared<CEmptyToken>(); // a record that a failed body left empty
        }
        const std::string& id = definition_->TokenId(i);
        token->Constructor(id, i, definition_->SharedCategory(definition_->TokenCategoryNum(i)),
                           definition_->TokenCaption(i), id, definition_->UnitWidth(), definition_->UnitHeight(),
                           definition_->TokenRegionLeft(i), definition_->TokenRegionTop(i),
                           definition_->TokenRegionWidth(i), definition_->TokenRegionHeight(i));
        token->SetCustom(definition_->TokenCustomData(i));
        tokens->AddItem(token);
        // A token without a palette or unit picture has no image in that list; its drag
        // picture it must have.
        pictures.Add(drag, id, definition_->TokenDragFile(i));
        if (const std::string& file = definition_->TokenPalletFile(i); !file.empty()) {
            pictures.Add(pallet, id, file);
        }
        if (const std::string& file = definition_->TokenUnitFile(i); !file.empty()) {
            pictures.Add(unit, id, file);
        }
    }
    return tokens;
}

void CDefinitionGame::Dispose()
{
    // The base kind drops only the module file; the definition stays, so Id and Caption still
    // answer, while Activate and CreateDefaultGame raise.
    resourceFile_.reset();
}

std::shared_ptr<CGame> CDefinitionGame::CreateDefaultGame()
{
    RequireFiles("CDefinitionGame.CreateDefaultGame");
    const std::string& initialGame = definition_->InitialGameFile();
    // An empty name means the definition has no starting game, so the player starts from a new,
    // empty game.
    if (initialGame.empty()) {
        return CNewGame::Create();
    }
    // A module packed before the compiler checked its starting game is refused in the
    // compiler's words.
    if (const auto fault = StartingGameFault(initialGame)) {
        throw RuntimeError(Errors::StartingGameUnreadable, "CDefinitionGame.CreateDefaultGame",
                           "'" + Caption() + "'. " + fault->Text());
    }
    // Reached when the check found no fault, and also when it could not read the member;
    // CStoredGame::Read then reports the damage.
    return CStoredGame::Read(*resourceFile_, initialGame, Caption());
}

std::optional<CStartingGameCheck::Fault> CDefinitionGame::StartingGameFault(const std::string& member) const
{
    std::optional<std::string> bytes;
    try {
        // Unpacks at most kMaxMemberLength bytes of the member; a RuntimeError or a null result
        // gives no verdict, and the read itself is left to CStoredGame::Read.
        bytes = resourceFile_->UnpackStart(member, PackedModuleLayout::kMaxMemberLength);
    } catch (const RuntimeError&) {
        return std::nullopt; // the stored game's reader says what is damaged
    }
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<CRecordTokens::Token> tokens;
    for (std::int16_t i = 1; i <= definition_->TokenCount(); ++i) {
        // Each token goes to the check as its id and a flag that is set only when the class is
        // exactly "CArrowToken"; unlike HasTokenClass, this comparison is case-sensitive.
        tokens.push_back({definition_->TokenId(i), definition_->TokenClass(i) == "CArrowToken"});
    }
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes->data());
    // The member name is trimmed before it reaches the check, and the check is given the module id
    // and the application's zlib.
    return CStartingGameCheck::Check({start, bytes->size()}, ModuleDefinitionValues::Trim(member), Id(),
                                     CRecordTokens(std::move(tokens)), *GetApp()->Zlib());
}
