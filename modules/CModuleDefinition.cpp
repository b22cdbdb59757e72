/*
 * Reads a module definition in two stages, from either a plain file path or the definition member
 * of a packed module file. LoadHeader remembers the source and parses only a bounded start of the
 * document to take the title, kind, icon and id. LoadBody later parses the whole document for
 * board, image, category and token settings. Both stages catch whatever their readers raise,
 * record it as the failure reason and in the trace, and return false, so the readers below raise
 * freely. Required elements raise when absent; optional ones fall back to defaults.
 */
#include "modules/CModuleDefinition.h"

#include "core/IntegerCount.h"
#include "core/ModuleDefinitionHeader.h"
#include "core/ModuleDefinitionValues.h"
#include "core/PackedModuleLayout.h"
#include "model/CModelTrace.h"
#include "modules/CResFileMgr.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/TextCodec.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDocumentType.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

using Values = ModuleDefinitionValues;

namespace {

// The named child, or a raise naming the parent and the missing element; every reader below that
// needs an element goes through it, so a missing element ends the stage rather than giving empty
// text.
std::shared_ptr<XmlElement> Required(const XmlElement& parent, std::string_view name)
{
    auto child = parent.Child(name);
    if (!child) {
        throw RuntimeError(Errors::ObjectNotSet, "CModuleDefinition." + parent.Name(),
                           "missing element " + std::string(name));
    }
    return child;
}

std::string TextOf(const XmlElement& parent, std::string_view name)
{
    return Required(parent, name)->Text();
}

// A size or click region: the rounded number, which must fit a Long.
std::int32_t LongOf(const XmlElement& parent, std::string_view name)
{
    const std::string text = TextOf(parent, name);
    // The range check uses the rounded number, so 2147483647.4 passes while 2147483647.6 rounds to
    // 2147483648 and raises Overflow; the negated comparison also sends a NaN to the raise.
    const double rounded = std::nearbyint(Values::Number(text));
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
        throw RuntimeError(Errors::Overflow, "CModuleDefinition." + std::string(name));
    }
    // The value returned comes from WholeNumber on the same text; the check above only decides
    // whether it may be taken.
    return Values::WholeNumber(text);
}

float SingleOf(const XmlElement& parent, std::string_view name)
{
    const std::string text = TextOf(parent, name);
    const double number = Values::Number(text);
    // fabs of a NaN compares false, so a NaN raises Overflow here, as does anything beyond the
    // largest float, such as 1e39, before it is narrowed.
    if (!(std::fabs(number) <= FLT_MAX)) {
        throw RuntimeError(Errors::Overflow, "CModuleDefinition." + std::string(name));
    }
    return Values::SingleNumber(text);
}

// A key that a saved game could not find again is refused before any game holds it.
void RequireKept(const std::optional<Values::TextFault>& fault, const char* source)
{
    // A returned TextFault becomes InvalidFileFormat under the given source, with the TextFault's
    // own text as the reason.
    if (fault) {
        throw RuntimeError(Errors::InvalidFileFormat, source, fault->Text());
    }
}

} // namespace

// The document type is loaded once for this object and is used for both the header parse and the
// body parse.
CModuleDefinition::CModuleDefinition() : documentType_(XmlDocumentType::Load(XmlDocumentType::kMainProgramModuleDef))
{
}

std::string CModuleDefinition::SourceName() const
{
    // A packed source is named by its member within the module file's full path; a plain file is
    // named by its path.
    if (moduleFile_) {
        return std::string(PackedModuleLayout::kDefinitionMember) + " in " +
               FileSystem::WithSlash(moduleFile_->Directory()) + moduleFile_->FileName();
    }
    return filePath_;
}

std::string CModuleDefinition::ReadStart(std::int64_t maxLength) const
{
    const char* source = "CModuleDefinition.ReadStart";
    // From a module file, an absent member gives FileNotFound; UnpackStart already limits the
    // bytes to maxLength.
    if (moduleFile_) {
        auto bytes = moduleFile_->UnpackStart(std::string(PackedModuleLayout::kDefinitionMember), maxLength);
        if (!bytes) {
            throw RuntimeError(Errors::FileNotFound, source, "no " + SourceName());
        }
        return std::move(*bytes);
    }
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(filePath_, error);
    // The length is taken only for a regular file; a directory, a missing path or an error from
    // the size query is refused below with FileNotFound.
    const std::uintmax_t length = regular ? std::filesystem::file_size(filePath_, error) : 0;
    std::ifstream file(filePath_, std::ios::binary);
    if (!regular || error || !file) {
        throw RuntimeError(Errors::FileNotFound, source, "cannot read " + filePath_, {filePath_});
    }
    // The buffer is the smaller of the file's size and maxLength; for example, a 300-byte file
    // read with maxLength 100 gives 100 bytes.
    std::string bytes(
        static_cast<std::size_t>(std::min<std::uintmax_t>(length, static_cast<std::uintmax_t>(maxLength))), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) {
        throw RuntimeError(Errors::PathFileAccess, source, "cannot read " + filePath_, {filePath_});
    }
    // gcount trims the buffer when the file became shorter between the size query and the read.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

std::shared_ptr<XmlElement> CModuleDefinition::ReadDocument() const
{
    // The stored definition is written in the system code page; its bytes go before the
    // parse, which holds the text and its tree.
    std::string text = [this] {
        const std::int64_t most = PackedModuleLayout::kMaxDefinitionLength;
        // One byte more than allowed is asked for, so getting it back shows the definition is too
        // long without reading all of it: with most = N, a text of N bytes passes and one of N+1
        // or more raises.
        std::string bytes = ReadStart(most + 1);
        if (static_cast<std::int64_t>(bytes.size()) > most) {
            throw RuntimeError(Errors::InvalidFileFormat, "CModuleDefinition.ReadDocument",
                               SourceName() + " is longer than a definition can be (" + std::to_string(most) +
                                   " bytes)");
        }
        return TextCodec::FromAnsi(std::move(bytes));
    }();
    XmlParseError error;
    // A parse or validation failure carries the parser's reason into InvalidFileFormat.
    const auto document = XmlDocument::Parse(documentType_, std::move(text), error);
    if (!document) {
        throw RuntimeError(Errors::InvalidFileFormat, "CModuleDefinition.ReadDocument", error.Reason());
    }
    return document->Root();
}

std::shared_ptr<XmlElement> CModuleDefinition::ReadHeaderDocument() const
{
    // Only the first kMaxLength bytes are read; a header that runs past that bound is refused with
    // its own reason naming the source, while any other failure uses the reason Read gives.
    const auto header = ModuleDefinitionHeader::Read(documentType_, ReadStart(ModuleDefinitionHeader::kMaxLength));
    if (!header.Root) {
        throw RuntimeError(Errors::InvalidFileFormat, "CModuleDefinition.ReadHeader",
                           header.EndsBeyondBound ? ModuleDefinitionHeader::BeyondBoundReason(SourceName())
                                                  : header.FailureReason);
    }
    return header.Root;
}

void CModuleDefinition::TraceDrop(const char* member, const std::string& reason)
{
    // The reason stays readable through FailureReason until the next stage clears it.
    failureReason_ = reason;
    CModelTrace::Note(member, "CModuleDefinition", {"Definition Dropped: " + SourceName(), "Reason: " + reason});
}

bool CModuleDefinition::LoadHeader(const std::string& path)
{
    // Switching to a path drops any module file, since a set module file is read in preference to
    // the path.
    moduleFile_.reset();
    filePath_ = path;
    return LoadRememberedHeader();
}

bool CModuleDefinition::LoadHeader(std::shared_ptr<const CResFileMgr> moduleFile)
{
    moduleFile_ = std::move(moduleFile);
    filePath_.clear();
    return LoadRememberedHeader();
}

bool CModuleDefinition::LoadRememberedHeader()
{
    // Both flags are cleared first, so a reload that fails leaves neither stage marked loaded,
    // even when a body was loaded before.
    headerLoaded_ = false;
    bodyLoaded_ = false;
    failureReason_.clear();
    // A RuntimeError is traced with its Description and any other standard exception with what();
    // either way the result stays false.
    try {
        headerLoaded_ = ReadHeader();
    } catch (const RuntimeError& error) {
        TraceDrop("LoadHeader", error.Description());
    } catch (const std::exception& error) {
        TraceDrop("LoadHeader", error.what());
    }
    return headerLoaded_;
}

bool CModuleDefinition::ReadHeader()
{
    const auto root = ReadHeaderDocument();
    // The root must be module_def and carry an accepted format_version attribute; anything else
    // returns false rather than raising.
    if (!root || root->Name() != "module_def" || !root->HasAttribute("format_version") ||
        !Values::AcceptsFormatVersion(root->Attribute("format_version"))) {
        TraceDrop("LoadHeader", "not a module definition of a format this program reads");
        return false;
    }
    // game_info is required; an unmet minimum version returns false here, before the title, kind
    // or id are changed.
    if (!LoadGameInfo(*Required(*root, "game_info"))) {
        TraceDrop("LoadHeader", "the module needs a newer program (min_qx_version)");
        return false;
    }
    // game_info_ex marks the module as QXM and gives its icon; without it both are reset, so a
    // reused object keeps nothing from an earlier header.
    if (const auto gameInfoEx = root->Child("game_info_ex")) {
        LoadGameInfoEx(*gameInfoEx);
    } else {
        isQxm_ = false;
        gameIconFile_.clear();
    }
    // game_id is read last because the id depends on isQxm_, which is set just above.
    LoadGameId(*Required(*root, "game_id"));
    return true;
}

bool CModuleDefinition::LoadGameInfo(const XmlElement& gameInfo)
{
    // The program's own major, minor and patch numbers are compared with the definition's minimum.
    if (!Values::AcceptsMinVersion(TextOf(gameInfo, "min_qx_version"), KORVEL_VERSION_MAJOR, KORVEL_VERSION_MINOR,
                                   KORVEL_VERSION_PATCH)) {
        return false;
    }
    title_ = TextOf(gameInfo, "title");
    return true;
}

void CModuleDefinition::LoadGameInfoEx(const XmlElement& gameInfoEx)
{
    isQxm_ = true;
    gameIconFile_ = TextOf(gameInfoEx, "new_game_image");
}

void CModuleDefinition::LoadGameId(const XmlElement& gameId)
{
    // The id is built from the kind and the unique_id and version texts, and it is assigned only
    // after CheckKey passes, so a refused key leaves the previous id in place.
    std::string id = Values::ModuleId(isQxm_, TextOf(gameId, "unique_id"), TextOf(gameId, "version"));
    RequireKept(Values::CheckKey("game_id", id), "CModuleDefinition.LoadGameId");
    id_ = std::move(id);
}

bool CModuleDefinition::LoadBody()
{
    // Only the body flag is cleared: a header loaded before stays valid when the body fails.
    bodyLoaded_ = false;
    failureReason_.clear();
    try {
        bodyLoaded_ = ReadBody();
    } catch (const RuntimeError& error) {
        TraceDrop("LoadBody", error.Description());
    } catch (const std::exception& error) {
        TraceDrop("LoadBody", error.what());
    }
    return bodyLoaded_;
}

bool CModuleDefinition::ReadBody()
{
    // The body needs the full document, so the whole definition is read, up to its length bound.
    const auto root = ReadDocument();
    LoadBoardSettings(*Required(*root, "board_settings"));
    LoadImageSettings(*Required(*root, "image_settings"));
    // Only an unknown token type returns false; every other problem raises and is caught in
    // LoadBody. The sections are read in order, so a failure part way leaves the earlier settings
    // already replaced.
    if (!LoadTabs(*Required(*root, "tabs"))) {
        TraceDrop("LoadBody", "a token has an unknown token_type");
        return false;
    }
    LoadInitialSetup(*Required(*root, "initial_setup_wbf"));
    return true;
}

void CModuleDefinition::LoadBoardSettings(const XmlElement& boardSettings)
{
    // The label colours are reset to their defaults first, so an absent optional colour element
    // never keeps a value from an earlier load.
    labelForeColor_ = Values::kDefaultLabelTextColor;
    labelMovedColor_ = Values::kDefaultLabelMovedColor;
    labelBackColor_ = Values::kDefaultLabelBackColor;
    mapFile_ = TextOf(boardSettings, "board_image");
    fontName_ = TextOf(boardSettings, "label_font_name");
    fontSize_ = SingleOf(boardSettings, "label_font_size");
    // An empty result from Boolean raises TypeMismatch rather than falling back to a default.
    const auto transparent = Values::Boolean(TextOf(boardSettings, "label_is_transparent"));
    if (!transparent) {
        throw RuntimeError(Errors::TypeMismatch, "CModuleDefinition.LoadBoardSettings", "label_is_transparent");
    }
    transparentLabels_ = *transparent;
    if (const auto color = boardSettings.Child("label_text_html_color")) {
        labelForeColor_ = Values::HtmlColorToLong(color->Text());
    }
    if (const auto color = boardSettings.Child("label_moved_html_color")) {
        labelMovedColor_ = Values::HtmlColorToLong(color->Text());
    }
    if (const auto color = boardSettings.Child("label_back_html_color")) {
        labelBackColor_ = Values::HtmlColorToLong(color->Text());
    }
}

void CModuleDefinition::LoadImageSettings(const XmlElement& imageSettings)
{
    // The mask colour is required, unlike the label colours.
    maskColor_ = Values::HtmlColorToLong(TextOf(imageSettings, "mask_html_color"));
    // A side that the compiler would refuse came from an older compiler or another tool: the
    // pictures are shown scaled to the bound rather than the module refused.
    const auto shown = [&imageSettings](const char* widthElement, const char* heightElement) {
        return Values::ShownPictureSize(LongOf(imageSettings, widthElement), LongOf(imageSettings, heightElement),
                                        Values::MostShownSide(widthElement));
    };
    const auto pallet = shown("pallet_img_width", "pallet_img_height");
    const auto unit = shown("map_image_width", "map_image_height");
    palletHeight_ = pallet.Height;
    palletWidth_ = pallet.Width;
    unitHeight_ = unit.Height;
    unitWidth_ = unit.Width;
}

bool CModuleDefinition::LoadTabs(const XmlElement& tabs)
{
    // Each count is given to IntegerCount before it is stored, since CategoryCount and TokenCount
    // narrow the sizes to 16 bits.
    const auto categories = tabs.Children("category");
    IntegerCount(static_cast<std::int64_t>(categories.size()), "CModuleDefinition.LoadTabs", "categories");
    // categories_ is rebuilt and tokens_ emptied, so reloading a body never appends to the lists
    // of an earlier load.
    categories_.assign(categories.size(), nullptr);
    tokens_.clear();
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const XmlElement& category = *categories[c];
        categories_[c] = std::make_shared<const std::string>(category.Attribute("name"));
        const auto tokens = category.Children("token");
        // t starts after the tokens already taken from earlier categories, so all tokens share one
        // flat list; for example, categories of 3 and 2 tokens give tokens 1 to 5, and the last
        // two have CategoryNum 2.
        std::size_t t = tokens_.size();
        IntegerCount(static_cast<std::int64_t>(t + tokens.size()), "CModuleDefinition.LoadTabs", "tokens");
        tokens_.resize(t + tokens.size());
        for (const auto& element : tokens) {
            Token& token = tokens_[t++];
            token.Caption = TextOf(*element, "caption");
            // CategoryNum counts from 1, matching the index that Category and SharedCategory take.
            token.CategoryNum = static_cast<std::int16_t>(c + 1);
            token.Id = element->Attribute("token_id");
            RequireKept(Values::CheckKey("token_id", token.Id), "CModuleDefinition.LoadTabs");
            token.DragFile = TextOf(*element, "drag_image");
            token.PalletFile = TextOf(*element, "pallet_image");
            token.UnitFile = TextOf(*element, "map_image");
            token.RegionHeight = LongOf(*element, "click_region_h");
            token.RegionLeft = LongOf(*element, "click_region_x");
            token.RegionTop = LongOf(*element, "click_region_y");
            token.RegionWidth = LongOf(*element, "click_region_w");
            token.Class = TokenTypeToClass(element->Attribute("token_type"));
            // An unknown token_type stops the load at once; the tokens filled so far stay in
            // tokens_, but BodyLoaded stays false.
            if (token.Class.empty()) {
                return false;
            }
            // The document type makes both optional, and the compiler packs a token without
            // either: an arrow without a colour is black, a text without a default is labelled
            // with its caption.
            const auto optionalText = [&element](std::string_view name) {
                const auto child = element->Child(name);
                return child ? child->Text() : std::string();
            };
            if (token.Class == "CArrowToken") {
                // An arrow's colour is stored as the decimal text of the converted colour; an
                // absent line_html_color passes empty text to HtmlColorToLong.
                token.CustomData = std::to_string(Values::HtmlColorToLong(optionalText("line_html_color")));
            } else if (token.Class == "CTextToken") {
                // A label that a game file cannot keep whole came from an older compiler: new
                // units take what the file keeps of it.
                const std::string defaultText = optionalText("default_text");
                std::string label = Values::KeptTextTokenLabel(defaultText, token.Caption);
                // CustomData stays empty only when there is no default text and the kept label is
                // the caption unchanged; in every other case it holds the kept label.
                token.CustomData = defaultText.empty() && label == token.Caption ? std::string() : std::move(label);
            }
        }
    }
    // All token ids are checked together after the loop, so a clash between tokens of different
    // categories is found as well.
    std::vector<std::string> ids;
    ids.reserve(tokens_.size());
    for (const Token& token : tokens_) {
        ids.push_back(token.Id);
    }
    if (const auto fault = Values::CheckTokenIds(ids)) {
        throw RuntimeError(Errors::InvalidFileFormat, "CModuleDefinition.LoadTabs", fault->Text());
    }
    return true;
}

void CModuleDefinition::LoadInitialSetup(const XmlElement& initialSetup)
{
    // The element's text is taken as it stands; an empty element gives an empty file name.
    initialGameFile_ = initialSetup.Text();
}

std::string CModuleDefinition::TokenTypeToClass(const std::string& type)
{
    // Matching is exact; any other type gives "", which LoadTabs treats as unknown.
    if (type == "Quantity") return "CQuantityToken";
    if (type == "Image") return "CEmptyToken";
    if (type == "Numeric") return "CNumericToken";
    if (type == "Text") return "CTextToken";
    if (type == "Arrow") return "CArrowToken";
    return "";
}

const std::string& CModuleDefinition::Category(std::int16_t index) const
{
    return *SharedCategory(index);
}

const std::shared_ptr<const std::string>& CModuleDefinition::SharedCategory(std::int16_t index) const
{
    // Indexes count from 1: 0, negative values and anything past the count raise
    // SubscriptOutOfRange, named as Category for both accessors.
    if (index < 1 || index > CategoryCount()) {
        throw RuntimeError(Errors::SubscriptOutOfRange, "CModuleDefinition.Category");
    }
    return categories_[static_cast<std::size_t>(index - 1)];
}

const CModuleDefinition::Token& CModuleDefinition::TokenAt(std::int16_t index, const char* member) const
{
    // The same check from 1, with the caller's member name in the error source, so the raise names
    // the accessor that was used.
    if (index < 1 || index > TokenCount()) {
        throw RuntimeError(Errors::SubscriptOutOfRange, std::string("CModuleDefinition.") + member);
    }
    return tokens_[static_cast<std::size_t>(index - 1)];
}

// Each token accessor passes its own name to TokenAt and returns a reference into tokens_, which
// may not survive the next LoadBody rebuilding that vector.
const std::string& CModuleDefinition::TokenClass(std::int16_t index) const
{
    return TokenAt(index, "TokenClass").Class;
}
const std::string& CModuleDefinition::TokenId(std::int16_t index) const
{
    return TokenAt(index, "TokenId").Id;
}
std::int16_t CModuleDefinition::TokenCategoryNum(std::int16_t index) const
{
    return TokenAt(index, "TokenCategoryNum").CategoryNum;
}
const std::string& CModuleDefinition::TokenCaption(std::int16_t index) const
{
    return TokenAt(index, "TokenCaption").Caption;
}
const std::string& CModuleDefinition::TokenCustomData(std::int16_t index) const
{
    return TokenAt(index, "TokenCustomData").CustomData;
}
const std::string& CModuleDefinition::TokenDragFile(std::int16_t index) const
{
    return TokenAt(index, "TokenDragFile").DragFile;
}
const std::string& CModuleDefinition::TokenPalletFile(std::int16_t index) const
{
    return TokenAt(index, "TokenPalletFile").PalletFile;
}
const std::string& CModuleDefinition::TokenUnitFile(std::int16_t index) const
{
    return TokenAt(index, "TokenUnitFile").UnitFile;
}
std::int32_t CModuleDefinition::TokenRegionHeight(std::int16_t index) const
{
    return TokenAt(index, "TokenRegionHeight").RegionHeight;
}
std::int32_t CModuleDefinition::TokenRegionWidth(std::int16_t index) const
{
    return TokenAt(index, "TokenRegionWidth").RegionWidth;
}
std::int32_t CModuleDefinition::TokenRegionTop(std::int16_t index) const
{
    return TokenAt(index, "TokenRegionTop").RegionTop;
}
std::int32_t CModuleDefinition::TokenRegionLeft(std::int16_t index) const
{
    return TokenAt(index, "TokenRegionLeft").RegionLeft;
}
