/*
 * Reads a module definition file into a StandInDefinition. The raw bytes are decoded and parsed
 * against the module-definition document type. The title, the optional new-game picture, the board
 * picture, the image sizes, the mask colour and every token of every tab category are then copied
 * out. A missing file raises FileNotFound, and a parse failure raises InvalidFileFormat with the
 * parser's reason after the path.
 */
#include "StandInDefinition.h"

#include "core/ModuleDefinitionValues.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDocumentType.h"

#include <fstream>
#include <iterator>

namespace {

// An absent child gives an empty string instead of failing, so optional text fields stay blank.
// Text that is present is trimmed.
std::string TextOf(const XmlElement& parent, std::string_view name)
{
    const auto child = parent.Child(name);
    return child ? ModuleDefinitionValues::Trim(child->Text()) : std::string();
}

int SizeOf(const XmlElement& parent, std::string_view name)
{
    // A missing size element reaches WholeNumber as an empty string, through the same
    // absent-means-empty path.
    return ModuleDefinitionValues::WholeNumber(TextOf(parent, name));
}

} // namespace

StandInDefinition StandInDefinition::Load(const std::string& path)
{
    // The file is opened in binary mode so the bytes reach DecodeFileText untranslated, and all
    // text decoding happens there.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw RuntimeError(Errors::FileNotFound, "StandInDefinition.Load", path);
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    XmlParseError error;
    const auto document = XmlDocument::Parse(XmlDocumentType::Load(XmlDocumentType::kCompilerModuleDef),
                                             XmlDocument::DecodeFileText(bytes), error);
    if (!document) {
        throw RuntimeError(Errors::InvalidFileFormat, "StandInDefinition.Load", path + ": " + error.Reason());
    }
    const auto root = document->Root();
    StandInDefinition definition;
    definition.Title = TextOf(*root->Child("game_info"), "title");
    // game_info_ex may be absent, in which case NewGameImage stays empty.
    if (const auto extra = root->Child("game_info_ex")) {
        definition.NewGameImage = TextOf(*extra, "new_game_image");
    }
    definition.BoardImage = TextOf(*root->Child("board_settings"), "board_image");
    const auto images = root->Child("image_settings");
    definition.MaskColor = ModuleDefinitionValues::HtmlColorToLong(TextOf(*images, "mask_html_color"));
    definition.PalletWidth = SizeOf(*images, "pallet_img_width");
    definition.PalletHeight = SizeOf(*images, "pallet_img_height");
    definition.UnitWidth = SizeOf(*images, "map_image_width");
    definition.UnitHeight = SizeOf(*images, "map_image_height");
    // Tokens keep document order, category by category. Each token records the name of the
    // category it sits under, and TokenArtist later takes its ground colour from that name.
    for (const auto& category : root->Child("tabs")->Children("category")) {
        for (const auto& token : category->Children("token")) {
            // The fields follow StandInToken's order: Id, Type, Category, Caption, the three
            // picture files, then LineColor. LineColor is parsed for every token.
            definition.Tokens.push_back({token->Attribute("token_id"), token->Attribute("token_type"),
                                         category->Attribute("name"), TextOf(*token, "caption"),
                                         TextOf(*token, "pallet_image"), TextOf(*token, "drag_image"),
                                         TextOf(*token, "map_image"),
                                         ModuleDefinitionValues::HtmlColorToLong(TextOf(*token, "line_html_color"))});
        }
    }
    return definition;
}
