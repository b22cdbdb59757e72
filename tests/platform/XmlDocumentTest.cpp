// The XML layer as the module definition readers use it: the document type in front,
// validation, line numbers of the combined text, and the stored form of an element.
#include "platform/XmlDocument.h"
#include "platform/TextCodec.h"
#include "platform/XmlDocumentType.h"
#include "support/DefinitionFixture.h"

#include <gtest/gtest.h>

namespace {

std::string DocumentType()
{
    return XmlDocumentType::Load(XmlDocumentType::kCompilerModuleDef);
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(XmlDocumentType, BothProgramsCarryTheSameFortySixLineEnds)
{
    const std::string text = DocumentType();
    EXPECT_EQ(text, XmlDocumentType::Load(XmlDocumentType::kMainProgramModuleDef));
    EXPECT_EQ(Count(text, "\r\n"), 46u);
    EXPECT_EQ(Count(text, "\n"), 46u);
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                 "<!DOCTYPE module_def [\r\n"));
    EXPECT_TRUE(text.ends_with("\r\n]>"));
    EXPECT_EQ(XmlDocumentType::Load(999), "");
}

TEST(XmlDocument, GivesElementsAttributesAndTextOfAValidDefinition)
{
    DefinitionFixture definition;
    definition.newGameImage = " new.bmp ";
    definition.tokens.push_back({"T2", "b.gif", "c.gif", "d.gif", "Arrow"});
    XmlParseError error;
    const auto document = XmlDocument::Parse(DocumentType(), definition.Text(), error);
    ASSERT_NE(document, nullptr) << error.Reason() << " line " << error.Line();

    const auto root = document->Root();
    EXPECT_EQ(root->Name(), "module_def");
    EXPECT_EQ(root->Attribute("format_version"), "1");
    EXPECT_TRUE(root->HasAttribute("format_version"));
    EXPECT_FALSE(root->HasAttribute("name"));
    EXPECT_EQ(root->Attribute("name"), "");
    EXPECT_EQ(root->Children().size(), 7u);
    EXPECT_EQ(root->Child("game_info")->Child("title")->Text(), "Test");
    EXPECT_EQ(root->Child("game_info_ex")->Child("new_game_image")->Text(), " new.bmp ");
    EXPECT_EQ(root->Child("initial_setup_wbf")->Text(), "");
    EXPECT_EQ(root->Child("label_font_name"), nullptr);
    EXPECT_EQ(root->Line(), 47);
    EXPECT_EQ(root->Child("board_settings")->Line(), 51);

    const auto categories = root->Child("tabs")->Children("category");
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->Attribute("name"), "Units");
    const auto tokens = categories[0]->Children("token");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1]->Attribute("token_id"), "T2");
    EXPECT_EQ(tokens[1]->Attribute("token_type"), "Arrow");
    EXPECT_EQ(tokens[1]->Child("map_image")->Text(), "d.gif");
}

struct FailingText {
    std::string name;
    std::string text;
    int line;
    std::string sourceText;
};

TEST(XmlDocument, ReportsFailuresAtTheirLineOfTheCombinedText)
{
    const std::string valid = DefinitionFixture{}.Text();
    const std::string thirdLine = "  <game_id><unique_id>test</unique_id><version>1</version></game_idd>";
    const std::vector<FailingText> rows = {
        {"first line", Replaced(valid, "\"1\">", "1>"), 47, "]><module_def format_version=1>"},
        {"third line", Replaced(valid, "</game_id>", "</game_idd>"), 49, thirdLine},
        {"lines ended by CR alone",
         [&] {
             std::string text = Replaced(valid, "</game_id>", "</game_idd>");
             std::replace(text.begin(), text.end(), '\n', '\r');
             return text;
         }(),
         49, thirdLine},
        {"lines ended by CR LF",
         [&] {
             std::string text;
             for (const char c : Replaced(valid, "</game_id>", "</game_idd>")) {
                 text += c == '\n' ? std::string("\r\n") : std::string(1, c);
             }
             return text;
         }(),
         49, thirdLine},
        {"own XML declaration", "<?xml version=\"1.0\"?>\n" + valid, 47, "]><?xml version=\"1.0\"?>"},
        {"own document type", "<!DOCTYPE module_def [<!ENTITY x SYSTEM \"http://localhost/x\">]>\n" + valid, 47,
         "]><!DOCTYPE module_def [<!ENTITY x SYSTEM \"http://localhost/x\">]>"},
        {"undeclared entity", Replaced(valid, ">Test<", ">&x;<"), 48,
         "  <game_info><title>&x;</title><author>A</author><url>U</url><copyright>C</copyright>"
         "<min_qx_version>1.4</min_qx_version></game_info>"},
        {"invalid at a start tag", Replaced(valid, "token_type=\"Image\"", "token_type=\"Bogus\""), 54, ""},
        {"another root", "<tabs/>", 47, "]><tabs/>"},
        {"empty", "", -1, ""},
    };
    for (const FailingText& row : rows) {
        XmlParseError error;
        EXPECT_EQ(XmlDocument::Parse(DocumentType(), row.text, error), nullptr) << row.name;
        EXPECT_FALSE(error.Reason().empty()) << row.name;
        if (row.line != -1) {
            EXPECT_EQ(error.Line(), row.line) << row.name << ": " << error.Reason();
        }
        if (!row.sourceText.empty()) {
            EXPECT_EQ(error.SourceText(), row.sourceText) << row.name;
        }
    }
}

TEST(XmlElement, StoredFormIsWindows1252WithReferencesForOtherCharacters)
{
    const std::string text =
        Replaced(Replaced(DefinitionFixture{}.Text(), ">Test<",
                          "><![CDATA[a<b]]> \xC3\xA9 \xCE\xA9 &amp; \xE2\x82\xAC<!-- \xCE\xA9 --><"),
                 "name=\"Units\"", "name=\"\xCE\xA9\"");
    XmlParseError error;
    const auto document = XmlDocument::Parse(DocumentType(), text, error);
    ASSERT_NE(document, nullptr) << error.Reason();

    const std::string stored = document->Root()->SerializeAnsi();
    EXPECT_TRUE(stored.starts_with("<module_def format_version=\"1\">\n  <game_info><title>"
                                   "a&lt;b \xE9 &#937; &amp; \x80<!-- ? --></title>"))
        << stored;
    EXPECT_NE(stored.find("<category name=\"&#937;\">"), std::string::npos);
    EXPECT_TRUE(stored.ends_with("</module_def>"));

    // Read back the way the main program reads the stored member.
    const auto again = XmlDocument::Parse(DocumentType(), TextCodec::FromAnsi(stored), error);
    ASSERT_NE(again, nullptr) << error.Reason();
    EXPECT_EQ(again->Root()->Child("game_info")->Child("title")->Text(), "a<b \xC3\xA9 \xCE\xA9 & \xE2\x82\xAC");
    EXPECT_EQ(again->Root()->Child("tabs")->Child("category")->Attribute("name"), "\xCE\xA9");
}

TEST(XmlDocument, FileTextIsUtf8WhenItCanBeElseWindows1252)
{
    const std::vector<std::pair<std::string, std::string>> rows = {{"plain", "plain"},
                                                                   {"caf\xC3\xA9", "caf\xC3\xA9"},
                                                                   {"\xEF\xBB\xBF<a/>", "<a/>"},
                                                                   {"caf\xE9", "caf\xC3\xA9"},
                                                                   {"\x80", "\xE2\x82\xAC"}};
    for (const auto& [bytes, text] : rows) {
        EXPECT_EQ(XmlDocument::DecodeFileText(bytes), text);
    }
}

} // namespace
