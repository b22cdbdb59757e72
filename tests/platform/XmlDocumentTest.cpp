// The XML layer as the module definition readers use it: the document type in front,
// validation, line numbers of the combined text, and the stored form of an element.
#include "platform/xml/XmlDocument.h"
#include "platform/text/TextCodec.h"
#include "platform/xml/XmlDocumentType.h"
#include "platform/xml/XmlLimits.h"
#include "support/BudgetParts.h"
#include "support/DefinitionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr auto Repeated = &BudgetParts::Repeated;
constexpr auto ShortText = &BudgetParts::ShortText;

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

TEST(XmlElement, CharactersOutsideTheCodePageAreQuestionMarksInCommentsAndInstructionsOnly)
{
    // The title's text as written, and as stored.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"<!-- a-b -> \xCE\xA9 -->\xCE\xA9", "<!-- a-b -> ? -->&#937;"},
        {"<?pi a?b \xCE\xA9 ?>\xCE\xA9", "<?pi a?b ? ?>&#937;"},
        {"a-b?c&gt;\xCE\xA9<!--\xCE\xA9-->", "a-b?c&gt;&#937;<!--?-->"},
    };
    for (const auto& [title, stored] : rows) {
        XmlParseError error;
        const auto document = XmlDocument::Parse(
            DocumentType(), Replaced(DefinitionFixture{}.Text(), ">Test<", ">" + title + "<"), error);
        ASSERT_NE(document, nullptr) << error.Reason();
        EXPECT_NE(document->Root()->SerializeAnsi().find("<title>" + stored + "</title>"), std::string::npos) << title;
    }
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

std::string Attributes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += " a" + std::to_string(i) + "=\"\"";
    }
    return text;
}

// The line of the combined text on which the part first stands.
int LineOf(const std::string& definition, const std::string& part)
{
    return 47 + static_cast<int>(Count(definition.substr(0, definition.find(part)), "\n"));
}

// What the limits count of a text: what it costs the parser, and its distinct names.
struct Counted {
    std::int64_t cost = 0;
    std::int64_t names = 0;

    static Counted Of(const std::string& text) { return {BudgetParts::CostOf(text), BudgetParts::NamesOf(text)}; }
    Counted operator+(const Counted& other) const { return {cost + other.cost, names + other.names}; }
    Counted operator-(const Counted& other) const { return {cost - other.cost, names - other.names}; }
};

// Parts of one kind on their line, after a filler on the line before that takes most of the
// budget, so that they meet its edge after a few thousand rather than millions. The filler
// (empty comments: no name, no text, no comment longer than another) adds the same to the
// count of whatever follows it, so it is scanned once, and the counts of the parts come
// from short texts without it.
class PartsAfterFiller {
public:
    // What the filler adds to the count of the prefix, whose last character is a line break.
    static Counted CountOf(const std::string& filler, const std::string& prefix)
    {
        return Counted::Of(Filled(prefix, filler)) - Counted::Of(prefix);
    }

    PartsAfterFiller(const BudgetParts& alone, const std::string& filler, const Counted& fillerCount)
        : alone_(alone), filler_(filler), fillerCount_(fillerCount)
    {
    }

    std::string Text(std::int64_t parts) const
    {
        return Filled(alone_.prefix, filler_) + alone_.Text(parts).substr(alone_.prefix.size());
    }
    // The fewest parts that pass the budget, of cost or of distinct names, within their line.
    std::int64_t FewestPast() const { return Fitting(Bare(), 3); }
    // The most parts that the whole text keeps within both.
    std::int64_t MostHeld() const { return Fitting(alone_, 2); }

private:
    static std::string Filled(const std::string& prefix, const std::string& filler)
    {
        return prefix.substr(0, prefix.size() - 1) + filler + prefix.back();
    }
    BudgetParts Bare() const
    {
        BudgetParts bare = alone_;
        bare.rest.clear();
        return bare;
    }
    // After the first two parts, whose names and blank runs may be new, each costs the same:
    // how many more fit, and the first two or three.
    std::int64_t Fitting(const BudgetParts& parts, std::int64_t more) const
    {
        const Counted two = Counted::Of(parts.Text(2)) + fillerCount_;
        const Counted each = Counted::Of(Bare().Text(3)) - Counted::Of(Bare().Text(2));
        std::int64_t fitting = (XmlLimits::kMaxCost - two.cost) / each.cost + more;
        if (each.names > 0) {
            fitting = std::min(fitting, (XmlLimits::kMaxNames - two.names) / each.names + more);
        }
        return fitting;
    }

    BudgetParts alone_;
    std::string filler_;
    Counted fillerCount_;
};

// libxml2 checks each attribute of a start tag against all before it, and keeps a node per
// element, name and text: a text beyond the limits is refused by a plain scan before the
// parser sees it.
TEST(XmlDocument, RefusesATextBeyondTheLimitsAtTheLineOfTheFault)
{
    const std::string valid = DefinitionFixture{}.Text();
    const std::string root = "<module_def format_version=\"1\"";
    const std::string costsMore = "The document costs more to parse than this program allows a module definition: its "
                                  "elements, attributes, texts, comments and names";
    const std::string moreNames = "The document has more distinct names than this program reads:";
    const std::string token = "token_type=\"Image\"";
    struct Row {
        std::string name;
        std::string text;
        std::string reason;
        int line;
    };
    // libxml2 checks every attribute of a tag, repeats too.
    std::vector<Row> rows = {
        {"5000 attributes on the root", Replaced(valid, root, root + Repeated(" format_version=\"1\"", 4999)),
         "A start tag has more than 16 attributes.", 47},
        {"17 on a token", Replaced(valid, token, token + Repeated(" token_id=\"T\"", 15)),
         "A start tag has more than 16 attributes.", LineOf(valid, token)},
        {"33 levels", Replaced(valid, "<caption>", Repeated("<url>", 28) + "<caption>"),
         "The document nests elements deeper than 32 levels.", LineOf(valid, "<caption>")},
    };
    for (const Row& row : rows) {
        XmlParseError error;
        EXPECT_EQ(XmlDocument::Parse(DocumentType(), row.text, error), nullptr) << row.name;
        EXPECT_EQ(error.Reason(), row.reason) << row.name;
        EXPECT_EQ(error.Line(), row.line) << row.name;
        EXPECT_FALSE(error.SourceText().empty()) << row.name;
    }

    // Every kind of node, name and text counts into one budget, by what the parser keeps of
    // it. Parts of each kind on one line of a definition, whose line before ends in empty
    // comments that take all but an eighth of the budget: the fewest that pass the budget are refused at that line,
    // saying what they cost and what a definition may cost; as many as the budget holds are
    // within it, and as many as its eighth holds parse alone. Parts of one kind alone would
    // take up to 90 MB of text to reach the edge, and a text of the whole budget takes
    // seconds to parse: XmlParseBound and the benchmark of the budget parse those.
    const std::string prefix = valid.substr(0, valid.find("  <board_settings>"));
    const std::string rest = "\n" + valid.substr(prefix.size());
    const int line = LineOf(valid, "<board_settings>");
    const std::string euros = Repeated("\xE2\x82\xAC", 1000);
    const std::string filler =
        Repeated("<!---->", BudgetParts{prefix, rest, [](std::int64_t) { return "<!---->"; }}.MostHeld() / 8 * 7);
    const Counted fillerCount = PartsAfterFiller::CountOf(filler, prefix);
    // What becomes of as many parts as the eighth of the budget holds.
    enum class Held {
        Parsed,       // parsed, and valid where they stand
        Invalid,      // parsed, then refused by the document type
        WithinBudget, // held within the budget only: XmlParseBound parses them
    };
    // Which limit the fewest parts past the budget pass first.
    enum class Passed {
        Cost,
        Names, // the number of distinct names
    };
    struct Kind {
        std::string name;
        std::function<std::string(std::int64_t)> part; // the part of that number, ending with a tag
        Held held;
        Passed passed = Passed::Cost;
    };
    const auto same = [](const std::string& part) { return [part](std::int64_t) { return part; }; };
    const std::vector<Kind> kinds = {
        {"elements", same("<url/>"), Held::WithinBudget},
        {"attributes", same("<token token_id='' token_type='Text'/>"), Held::WithinBudget},
        {"comments", same("<!---->"), Held::Parsed},
        {"instructions", same("<?p?>"), Held::Parsed},
        {"blank runs", same(" <url/>"), Held::WithinBudget},
        {"texts", same("\xC3\xA9<url/>"), Held::Invalid},
        {"of every kind", same("<category name=''>&amp;<![CDATA[b]]></category><!-- -->"), Held::WithinBudget},
        {"distinct short texts", [](std::int64_t i) { return "<url>" + ShortText(i) + "</url>"; }, Held::WithinBudget},
        {"distinct short attribute values", [](std::int64_t i) { return "<category name='" + ShortText(i) + "'/>"; },
         Held::WithinBudget},
        {"distinct instruction targets", [](std::int64_t i) { return "<?" + BudgetParts::Numbered("p", i) + "?>"; },
         Held::WithinBudget, Passed::Names},
        {"long distinct instruction targets",
         [](std::int64_t i) { return "<?" + BudgetParts::Numbered(std::string(2000, 'n'), i) + "?>"; },
         Held::WithinBudget},
        {"long texts", same("<url>" + euros + "</url>"), Held::Invalid},
        {"long attribute values", same("<category name='" + euros + "'/>"), Held::Invalid},
        {"long comments", same("<!--" + euros + "-->"), Held::Parsed},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const BudgetParts alone{prefix, rest, kind.part};
        const PartsAfterFiller parts(alone, filler, fillerCount);
        XmlParseError error;
        EXPECT_EQ(XmlDocument::Parse(DocumentType(), parts.Text(parts.FewestPast()), error), nullptr);
        const bool names = kind.passed == Passed::Names;
        const std::string& what = names ? moreNames : costsMore;
        const std::string most =
            names ? " distinct processing instruction targets and names of the document type "
                    "up to here, where it reads at most " +
                        std::to_string(XmlLimits::kMaxNames) + "."
                  : " bytes up to here, where it allows at most " + std::to_string(XmlLimits::kMaxCost) + ".";
        const std::size_t figure = what.size() + (names ? 1 : 6);
        ASSERT_TRUE(error.Reason().starts_with(what) && error.Reason().ends_with(most)) << error.Reason();
        EXPECT_GT(std::stoll(error.Reason().substr(figure)), names ? XmlLimits::kMaxNames : XmlLimits::kMaxCost);
        EXPECT_EQ(error.Line(), line);
        EXPECT_FALSE(error.SourceText().empty());

        const std::string held = parts.Text(parts.MostHeld());
        EXPECT_LE(BudgetParts::CostOf(held), XmlLimits::kMaxCost);
        EXPECT_LE(BudgetParts::NamesOf(held), XmlLimits::kMaxNames);
        if (kind.held == Held::WithinBudget) {
            continue;
        }
        error = XmlParseError();
        const auto document = XmlDocument::Parse(DocumentType(), alone.Text(parts.MostHeld()), error);
        EXPECT_EQ(document != nullptr, kind.held == Held::Parsed) << error.Reason();
        EXPECT_FALSE(error.Reason().starts_with(costsMore)) << error.Reason();
    }

    // What cost libxml2 350 MB when the budget counted nodes alone: 1.6 million distinct names.
    std::string names = prefix;
    for (std::int64_t i = 0; i < 1600000; ++i) {
        names += "<?" + BudgetParts::Numbered("x", i) + "?>";
    }
    XmlParseError error;
    EXPECT_EQ(XmlDocument::Parse(DocumentType(), names + rest, error), nullptr);
    EXPECT_TRUE(error.Reason().starts_with(moreNames)) << error.Reason();

    // libxml2 was seen to keep up to about three bytes of a long distinct name's every byte,
    // beside the text's own copy, and the budget charges it that much.
    const std::string longName = "<?" + std::string(1000, 'n');
    EXPECT_GE(BudgetParts::CostOf(prefix + longName + "1?>" + longName + "2?>") -
                  BudgetParts::CostOf(prefix + longName + "1?>"),
              4 * 1000);

    // A text beyond the ten million bytes that libxml2 allows on its own, as a definition may
    // hold one.
    const std::string caption = Replaced(valid, "<caption>T1", "<caption>" + std::string(15000000, 'c'));
    EXPECT_NE(XmlDocument::Parse(DocumentType(), caption, error), nullptr) << error.Reason();
}

// A name that the document type does not declare can never be valid: the text is refused at
// the first one, before the parser keeps any, whatever follows. So a namespace declaration,
// which the document type declares nowhere, never reaches the parser's dictionary.
TEST(XmlDocument, RefusesANameTheDocumentTypeDoesNotDeclareWhereItStands)
{
    const std::string valid = DefinitionFixture{}.Text();
    const std::string gameInfo = "  <game_info>";
    const std::string tabs = "  <tabs>";
    const std::string root = "<module_def format_version=\"1\"";
    const std::string longName(100000, 'n');
    struct Row {
        std::string name;
        std::string text;
        std::string reason;
        std::string at; // the part on the line of the fault
    };
    const std::vector<Row> rows = {
        {"an element", Replaced(valid, tabs, "<x/>" + tabs), "No declaration for element x in the document type.",
         tabs},
        {"a prefixed element",
         Replaced(Replaced(valid, "</game_info>", "</xml:game_info>"), gameInfo, "  <xml:game_info>"),
         "No declaration for element xml:game_info in the document type.", "<xml:game_info>"},
        {"a long name, cut in the reason", Replaced(valid, tabs, "<" + longName + "/>" + tabs),
         "No declaration for element " + longName.substr(0, 40) + "... in the document type.", tabs},
        {"a namespace declaration", Replaced(valid, root, root + " xmlns=\"urn:x\""),
         "No declaration for attribute xmlns of element module_def in the document type.", root},
        {"a prefix declaration", Replaced(valid, gameInfo, "  <game_info xmlns:p=\"urn:x\">"),
         "No declaration for attribute xmlns:p of element game_info in the document type.", "<game_info "},
        {"an attribute of another element", Replaced(valid, gameInfo, "  <game_info name=\"x\">"),
         "No declaration for attribute name of element game_info in the document type.", "<game_info "},
        {"an entity in a text", Replaced(valid, "<title>Test", "<title>&e;"),
         "No declaration for entity e in the document type.", "<title>"},
        {"an entity in a value", Replaced(valid, "name=\"Units\"", "name=\"&amp;&e;\""),
         "No declaration for entity e in the document type.", "name=\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Many more after it, each of which would be a name of its own.
        std::string more;
        for (std::int64_t i = 0; i < 100000; ++i) {
            more += "<y" + ShortText(i) + " xmlns=\"urn:" + ShortText(i) + "\"/>";
        }
        std::string text = row.text;
        text.insert(text.find("  </tabs>"), more);
        XmlParseError error;
        EXPECT_EQ(XmlDocument::Parse(DocumentType(), text, error), nullptr);
        EXPECT_EQ(error.Reason(), row.reason);
        EXPECT_EQ(error.Line(), LineOf(row.text, row.at));
        bool textEndsFirst = false;
        error = XmlParseError();
        if (row.text.find(row.at) < row.text.find("<board_settings>")) {
            EXPECT_EQ(XmlDocument::ParseStart(DocumentType(), text, "game_id", error, textEndsFirst), nullptr);
            EXPECT_EQ(error.Reason(), row.reason);
        }
    }
    // The predefined entities and character references need no declaration.
    XmlParseError error;
    EXPECT_NE(XmlDocument::Parse(DocumentType(),
                                 Replaced(valid, "<title>Test", "<title>&lt;&gt;&amp;&apos;&quot;&#65;&#x42;"), error),
              nullptr)
        << error.Reason();
}

// The limits' costs and times are what one libxml2 was seen to take: another version of it
// must be measured again (korvel_xml_bench and XmlParseBound's cases) before it is trusted.
TEST(XmlLimits, HoldForTheLibxml2TheirCostsWereMeasuredOn)
{
    EXPECT_EQ(XmlLimits::ParserVersion(), XmlLimits::kMeasuredParserVersion);
}

// The largest definition the programs accept, every token in a category of its own, a line
// for every element, is within the limits.
TEST(XmlDocument, TheLargestDefinitionIsWithinTheLimits)
{
    std::string tabs = "  <tabs>\n";
    for (int t = 1; t <= 32767; ++t) {
        const std::string id = "T" + std::to_string(t);
        tabs += "<category name=\"C\">\n<token token_id=\"" + id +
                "\" token_type=\"Text\">\n<pallet_image>p.bmp</pallet_image>\n<drag_image>d.bmp</drag_image>\n"
                "<map_image>m.bmp</map_image>\n<caption>" +
                id +
                "</caption>\n<click_region_x>0</click_region_x>\n<click_region_y>0</click_region_y>\n"
                "<click_region_w>32</click_region_w>\n<click_region_h>32</click_region_h>\n"
                "<default_text>N</default_text>\n</token>\n</category>\n";
    }
    std::string text = DefinitionFixture{}.Text();
    text.replace(text.find("  <tabs>"), text.find("  </tabs>") - text.find("  <tabs>"), tabs);
    XmlParseError error;
    const auto document = XmlDocument::Parse(DocumentType(), text, error);
    ASSERT_NE(document, nullptr) << error.Reason() << " line " << error.Line();
    EXPECT_EQ(document->Root()->Child("tabs")->Children("category").size(), 32767u);
}

// What the scan skips, the parser skips too: quoted values, comments, character data.
TEST(XmlDocument, TheLimitsCountOnlyWhatTheParserSees)
{
    DefinitionFixture definition;
    definition.title = "a=b=c " + Repeated("&gt;", 20);
    const std::string equals = Repeated("=", 40);
    const std::string markup = Repeated("<x a='1' b='2'>", 40);
    const std::string text = Replaced(Replaced(definition.Text(), "name=\"Units\"", "name=\"" + equals + "&gt;\""),
                                      "  <tabs>", "  <!-- " + markup + " --><tabs><?note " + markup + " ?>");
    XmlParseError error;
    const auto document = XmlDocument::Parse(DocumentType(), text, error);
    ASSERT_NE(document, nullptr) << error.Reason() << " line " << error.Line();
    EXPECT_EQ(document->Root()->Child("tabs")->Child("category")->Attribute("name"), equals + ">");
}

// Reading stops at the end of the named element: what follows is neither parsed, validated
// nor held to the limits, whatever it holds or however long it is.
TEST(XmlDocument, ParseStartReadsAndValidatesOnlyUpToTheNamedElement)
{
    DefinitionFixture definition;
    definition.tokens.assign(30, definition.tokens.front());
    const std::string valid = definition.Text();
    const std::string header = valid.substr(0, valid.find("  <board_settings>"));
    // The parser reads a little ahead of the node it gives; a body of some kilobytes keeps
    // what follows it beyond that.
    const std::string start = valid.substr(0, valid.find("</tabs>"));
    ASSERT_GT(start.size() - header.size(), 4096u);
    for (const std::string& rest :
         std::vector<std::string>{"", "<<< not XML at all", Repeated("<x/>", 1000), "<x" + Attributes(5000) + "/>"}) {
        XmlParseError error;
        bool textEndsFirst = true;
        const auto document = XmlDocument::ParseStart(DocumentType(), start + rest, "game_id", error, textEndsFirst);
        EXPECT_FALSE(textEndsFirst);
        ASSERT_NE(document, nullptr) << error.Reason() << " line " << error.Line();
        const auto root = document->Root();
        EXPECT_EQ(root->Attribute("format_version"), "1");
        EXPECT_EQ(root->Child("game_info")->Child("title")->Text(), "Test");
        EXPECT_EQ(root->Child("game_id")->Child("unique_id")->Text(), "test");
        EXPECT_EQ(root->Child("game_id")->Child("version")->Text(), "1");
    }

    const std::vector<FailingText> rows = {
        // The root's content is what the whole document's validation finds wrong first.
        {"elements before the header", Replaced(valid, "  <game_info>", Repeated("<url/>", 1000) + "  <game_info>"), 47,
         ""},
        {"a header element missing", Replaced(valid, "<author>A</author>", ""), 48, ""},
        {"attributes beyond the limit", Replaced(valid, "<game_id>", "<game_id" + Attributes(5000) + ">"),
         LineOf(valid, "<game_id>"), ""},
        {"ends before the element", header.substr(0, header.find("<game_id>")), LineOf(valid, "<game_id>"), ""},
        {"another root", "<tabs/>", 47, ""},
    };
    for (const FailingText& row : rows) {
        XmlParseError error;
        bool textEndsFirst = false;
        EXPECT_EQ(XmlDocument::ParseStart(DocumentType(), row.text, "game_id", error, textEndsFirst), nullptr)
            << row.name;
        EXPECT_FALSE(error.Reason().empty()) << row.name;
        EXPECT_EQ(error.Line(), row.line) << row.name << ": " << error.Reason();
        EXPECT_EQ(textEndsFirst, row.name == "ends before the element") << row.name;
    }
}

// The root never ends within the part read, yet that part is refused for whatever the whole
// document's validation refuses in it: the root's children out of order, repeated or with
// text between them, and an attribute it must carry. The reason is the one the whole
// validation gives, its list of children cut after the one that does not fit.
TEST(XmlDocument, ParseStartRefusesTheRootForWhatItsPartBreaksAsTheWholeParseDoes)
{
    DefinitionFixture installed;
    installed.newGameImage = "new.bmp";
    const std::string valid = installed.Text();
    const std::string plain = DefinitionFixture{}.Text();
    const auto line = [](const std::string& text, const std::string& element) {
        const std::size_t start = text.find("  <" + element + ">");
        return text.substr(start, text.find('\n', start) + 1 - start);
    };
    const std::string gameInfo = line(valid, "game_info");
    const std::string gameInfoEx = line(valid, "game_info_ex");
    const std::string gameId = line(valid, "game_id");
    const std::string expecting = "Element module_def content does not follow the DTD, expecting (game_info , "
                                  "game_info_ex? , game_id , board_settings , image_settings , tabs , "
                                  "initial_setup_wbf), got (";
    struct Row {
        std::string name;
        std::string text;
        std::string reason; // "" when the part read is sound
    };
    const std::vector<Row> rows = {
        {"game_info_ex before game_info", Replaced(valid, gameInfo + gameInfoEx, gameInfoEx + gameInfo),
         expecting + "game_info_ex ...)"},
        {"game_id before game_info", Replaced(plain, gameInfo + gameId, gameId + gameInfo), expecting + "game_id ...)"},
        {"board_settings before game_id",
         Replaced(plain, gameId + line(plain, "board_settings"), line(plain, "board_settings") + gameId),
         expecting + "game_info board_settings ...)"},
        {"game_info twice", Replaced(valid, gameInfo, gameInfo + gameInfo), expecting + "game_info game_info ...)"},
        {"game_info_ex twice", Replaced(valid, gameInfoEx, gameInfoEx + gameInfoEx),
         expecting + "game_info game_info_ex game_info_ex ...)"},
        {"text between game_info and game_id", Replaced(plain, gameId, "  stray\n" + gameId),
         expecting + "game_info CDATA ...)"},
        {"a character data section between them", Replaced(plain, gameId, "<![CDATA[x]]>" + gameId),
         expecting + "game_info CDATA ...)"},
        {"game_id twice", Replaced(plain, gameId, gameId + gameId), expecting + "game_info game_id game_id ...)"},
        {"text after game_id", Replaced(plain, gameId, gameId + "  stray\n"),
         expecting + "game_info game_id CDATA ...)"},
        {"no format_version", Replaced(valid, " format_version=\"1\"", ""),
         "Element module_def does not carry attribute format_version"},
        {"comments, instructions and blanks between them",
         Replaced(Replaced(valid, gameId, "<!-- note -->\t<?note x?>\n" + gameId), gameInfoEx, " \r\n" + gameInfoEx),
         ""},
        {"image_settings right after game_id",
         Replaced(plain, line(plain, "board_settings") + line(plain, "image_settings"),
                  line(plain, "image_settings") + line(plain, "board_settings")),
         expecting + "game_info game_id image_settings ...)"},
        {"tabs after image_settings after board_settings",
         Replaced(plain, line(plain, "image_settings") + line(plain, "tabs"),
                  line(plain, "tabs") + line(plain, "image_settings")),
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        XmlParseError error;
        bool textEndsFirst = true;
        const auto start = XmlDocument::ParseStart(DocumentType(), row.text, "game_id", error, textEndsFirst);
        EXPECT_FALSE(textEndsFirst);
        EXPECT_EQ(start == nullptr, !row.reason.empty());
        EXPECT_EQ(error.Reason(), row.reason);
        if (row.reason.empty()) {
            continue;
        }
        EXPECT_EQ(error.Line(), 47);
        EXPECT_EQ(error.SourceText(), "]>" + row.text.substr(0, row.text.find('\n')));
        // The whole document fails first for the same reason, with its whole list of children.
        XmlParseError whole;
        ASSERT_EQ(XmlDocument::Parse(DocumentType(), row.text, whole), nullptr);
        const std::string cut =
            row.reason.ends_with(" ...)") ? row.reason.substr(0, row.reason.size() - 5) : row.reason;
        EXPECT_TRUE(whole.Reason().starts_with(cut)) << whole.Reason();
        EXPECT_EQ(whole.Line(), 47);
    }
}

// A text cut right after the element's end tag is read: the parse needs nothing that follows
// it, whatever follows it, and a text cut one byte sooner ends before the element does.
TEST(XmlDocument, ParseStartReadsATextCutRightAfterTheElement)
{
    const std::string valid = DefinitionFixture{}.Text();
    const std::string endTag = "</game_id>";
    for (const std::string& text : {valid, Replaced(valid, endTag + "\n  ", endTag),
                                    Replaced(valid, endTag + "\n", endTag + "<!-- a note -->")}) {
        const std::size_t end = text.find(endTag) + endTag.size();
        for (std::size_t cut = end - 2; cut <= end + 3; ++cut) {
            XmlParseError error;
            bool textEndsFirst = false;
            const auto document =
                XmlDocument::ParseStart(DocumentType(), text.substr(0, cut), "game_id", error, textEndsFirst);
            EXPECT_EQ(document != nullptr, cut >= end) << cut - end << " after the end: " << error.Reason();
            EXPECT_EQ(textEndsFirst, cut < end) << error.Reason();
            if (document) {
                EXPECT_EQ(document->Root()->Child("game_id")->Child("version")->Text(), "1");
            }
        }
    }
}

} // namespace
