// The names a document type declares are those libxml2 reads from it: every attribute of an
// attribute-list declaration, and nothing that only looks like a declaration.
#include "platform/xml/XmlDeclarations.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDocumentType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// DocumentType wraps a subset in an XML declaration and a DOCTYPE whose root is token, so each
// row's subset becomes a whole document type.
std::string DocumentType(const std::string& subset)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<!DOCTYPE token [\n" + subset + "\n]>";
}

// One attribute-list declaration names two attributes, and both must be read. The table below and
// the last test share it.
constexpr const char* kTwoAttributes =
    "<!ELEMENT token (#PCDATA)>\n<!ATTLIST token token_id CDATA #REQUIRED token_type CDATA #REQUIRED>";

} // namespace

TEST(XmlDeclarations, AreTheNamesLibxml2ReadsFromTheDocumentType)
{
    struct Row {
        std::string name;
        std::string subset;
        std::vector<std::string> elements;
        std::vector<std::pair<std::string, std::string>> attributes;
        // undeclared lists element names that must not be declared. These are caption when it
        // stands only inside a comment, and every name when the subset is cut short and libxml2
        // refuses it.
        std::vector<std::string> undeclared;
    };
    const std::vector<Row> rows = {
        {"two attributes in one list", kTwoAttributes, {"token"}, {{"token", "token_id"}, {"token", "token_type"}}, {}},
        {"an enumerated attribute",
         "<!ELEMENT token EMPTY>\n<!ATTLIST token token_type (Image | Arrow) #REQUIRED>",
         {"token"},
         {{"token", "token_type"}},
         {}},
        {"declarations split over lines",
         "<!ELEMENT\n  token\n  EMPTY>\n<!ATTLIST\n  token\n  token_id\n  CDATA\n  #REQUIRED>",
         {"token"},
         {{"token", "token_id"}},
         {}},
        {"a declaration inside a comment",
         "<!ELEMENT token EMPTY>\n<!-- <!ELEMENT caption (#PCDATA)> -->",
         {"token"},
         {},
         {"caption"}},
        {"a document type libxml2 refuses", "<!ELEMENT token EMPTY>\n<!ELEMENT caption", {}, {}, {"token", "caption"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // SCOPED_TRACE adds the row's name to each failure inside this loop.
        const XmlDeclarations declarations(DocumentType(row.subset));
        for (const auto& element : row.elements) {
            EXPECT_TRUE(declarations.DeclaresElement(element)) << element;
        }
        for (const auto& [element, attribute] : row.attributes) {
            EXPECT_TRUE(declarations.DeclaresAttribute(element, attribute)) << attribute;
        }
        for (const auto& element : row.undeclared) {
            EXPECT_FALSE(declarations.DeclaresElement(element)) << element;
        }
        // Every row, even one that declares attributes of token, must leave token's name attribute
        // undeclared.
        EXPECT_FALSE(declarations.DeclaresAttribute("token", "name"));
    }
}

TEST(XmlDeclarations, OfTheModuleDefinitionAreEveryElementAndAttribute)
{
    // The declarations of the compiler's module definition document type are read here.
    const XmlDeclarations declarations(XmlDocumentType::Load(XmlDocumentType::kCompilerModuleDef));
    for (const char* element : {"module_def", "game_info", "category", "token", "default_text", "initial_setup_wbf"}) {
        EXPECT_TRUE(declarations.DeclaresElement(element)) << element;
    }
    EXPECT_TRUE(declarations.DeclaresAttribute("module_def", "format_version"));
    EXPECT_TRUE(declarations.DeclaresAttribute("category", "name"));
    EXPECT_TRUE(declarations.DeclaresAttribute("token", "token_id"));
    EXPECT_TRUE(declarations.DeclaresAttribute("token", "token_type"));
    // token_id is declared for token but not for category, so an attribute counts only for the
    // element whose list declares it.
    EXPECT_FALSE(declarations.DeclaresAttribute("category", "token_id"));
}

// A document whose element uses both attributes of one list is read, not refused as using an
// undeclared one.
TEST(XmlDeclarations, LetADocumentUseEveryAttributeOfOneList)
{
    XmlParseError error;
    // Parse takes the document type and the document text as separate arguments. On failure it
    // returns null and fills error.
    const auto document = XmlDocument::Parse(DocumentType(kTwoAttributes),
                                             "\n<token token_id=\"T1\" token_type=\"Image\">a</token>", error);
    ASSERT_NE(document, nullptr) << error.Reason();
    EXPECT_EQ(document->Root()->Attribute("token_type"), "Image");
}
