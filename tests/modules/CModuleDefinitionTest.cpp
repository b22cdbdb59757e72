/*
 * Tests CModuleDefinition, which reads a module definition in two stages. LoadHeader takes a path
 * or a CResFileMgr and reads only the header: id, title, kind and the version checks. LoadBody
 * then reads the rest from the source the header stage kept. Each test builds the XML with
 * DefinitionText and writes it into a TempDir. It then checks either the parsed values or that a
 * stage returned false with a given text in FailureReason. Table-driven tests cover versions,
 * numbers, booleans, colours, picture sizes, token types, and the limits on size, depth and
 * attribute count.
 */
#include "DefinitionText.h"
#include "PackedFileBuilder.h"

#include "core/CDebug.h"
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CZlib.h"
#include "core/MMain.h"
#include "core/ModuleDefinitionValues.h"
#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorOf.h"
#include "support/SilentMonitor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QSize>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class CModuleDefinitionTest : public testing::Test {
protected:
    // Writes the definition and reads its header; the reader keeps the path for the body.
    bool LoadHeader(const DefinitionText& definition) { return reader_.LoadHeader(Write(definition)); }

    // Short-circuits, so the body is never tried when the header fails.
    bool LoadBody(const DefinitionText& definition) { return LoadHeader(definition) && reader_.LoadBody(); }

    // Every write uses the same name, module.def, so a later Write replaces the file the reader
    // already points at.
    std::string Write(const DefinitionText& definition) { return folder_.WriteFile("module.def", definition.Text()); }

    // Each test gets a fresh folder and reader. reader_ carries state from LoadHeader to LoadBody
    // within a test.
    TempDir folder_;
    CModuleDefinition reader_;
};

} // namespace

TEST_F(CModuleDefinitionTest, HeaderGivesIdTitleAndKind)
{
    DefinitionText user;
    user.UniqueId = "Battle Of X";
    user.Version = "2.1";
    ASSERT_TRUE(LoadHeader(user));
    EXPECT_TRUE(reader_.HeaderLoaded());
    EXPECT_FALSE(reader_.BodyLoaded());
    // A user-made id is xkd_, then the unique id with its spaces kept, then _v and the version.
    EXPECT_EQ(reader_.Id(), "xkd_Battle Of X_v2.1");
    EXPECT_EQ(reader_.Title(), "Test Game");
    EXPECT_FALSE(reader_.IsQxm());
    EXPECT_EQ(reader_.GameIconFile(), "");

    DefinitionText installed;
    installed.Installed = true;
    installed.NewGameImage = "Pics\\New.BMP";
    ASSERT_TRUE(LoadHeader(installed));
    // The same reader is reused here; the second header replaces the first one's values and gives
    // an installed id with the qxm_ prefix.
    EXPECT_EQ(reader_.Id(), "qxm_TEST_v1");
    EXPECT_TRUE(reader_.IsQxm());
    EXPECT_EQ(reader_.GameIconFile(), "Pics\\New.BMP");
    EXPECT_EQ(reader_.MultiplierPrefix(), "x");
}

// The minimums are written around the program's own version, so that they hold for every
// release.
TEST_F(CModuleDefinitionTest, MinimumVersionRule)
{
    const int major = KORVEL_VERSION_MAJOR;
    const int minor = KORVEL_VERSION_MINOR;
    const int patch = KORVEL_VERSION_PATCH;
    // Joins the parts with dots, so {3, 4} gives "3.4".
    const auto text = [](std::initializer_list<int> parts) {
        std::string joined;
        for (const int part : parts) {
            joined += (joined.empty() ? "" : ".") + std::to_string(part);
        }
        return joined;
    };
    const std::pair<std::string, bool> cases[] = {
        {text({major, minor}), true},
        {text({major}), true},
        {text({major - 1, 99, 99}), true},
        {text({major, minor, patch}), true},
        {text({major, minor, patch, 9}), true},
        {text({major, minor + 1}), false},
        {text({major + 1}), false},
        {text({major, minor, patch + 1}), false},
        {"", false},
    };
    for (const auto& [version, accepted] : cases) {
        DefinitionText definition;
        definition.MinVersion = version;
        EXPECT_EQ(LoadHeader(definition), accepted) << '"' << version << '"';
    }
}

TEST_F(CModuleDefinitionTest, FormatVersionRule)
{
    // Only format versions up to 1 are accepted: 0.5, 1 and 1.0 pass, while 1.1 and 2 fail.
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"1.0", true}, {"0.5", true}, {"1.1", false}, {"2", false}};
    for (const auto& [version, accepted] : cases) {
        DefinitionText definition;
        definition.FormatVersion = version;
        EXPECT_EQ(LoadHeader(definition), accepted) << version;
    }
}

TEST_F(CModuleDefinitionTest, UnreadableDefinitionsFailTheHeader)
{
    EXPECT_FALSE(reader_.LoadHeader(folder_.Path() + "absent.def"));
    // A folder path given in place of a file also fails the header.
    EXPECT_FALSE(reader_.LoadHeader(folder_.Path()));
    const std::string valid = DefinitionText().Text();
    // Each text must fail the header and leave HeaderLoaded false: a second XML declaration, a
    // text cut before <version>, a root without its required header content, an external DOCTYPE,
    // and an empty file.
    const std::string texts[] = {
        "<?xml version=\"1.0\"?>\n" + valid,                          // its own declaration
        valid.substr(0, valid.find("<version>")),                     // cut short in the header
        "<module_def format_version=\"1\"><game_info/></module_def>", // not valid
        "<!DOCTYPE x SYSTEM \"file:///etc/passwd\">" + valid,         // outside document type
        "",
    };
    for (const std::string& text : texts) {
        EXPECT_FALSE(reader_.LoadHeader(folder_.WriteFile("bad.def", text))) << text.substr(0, 60);
        EXPECT_FALSE(reader_.HeaderLoaded());
    }
}

TEST_F(CModuleDefinitionTest, ADroppedDefinitionLeavesItsReasonInTheTrace)
{
    SilentMonitor monitor;
    CreateApp()->Constructor(monitor);
    // Tracing has to be on before the failing load, or the drop is not written.
    GetApp()->Trace()->SetEnabled(true);
    const std::string traceFile = GetApp()->Trace()->FilePath();
    EXPECT_FALSE(reader_.LoadHeader(folder_.WriteFile("bad.def", "<module_def format_version=\"1\"/>")));
    // The trace file is read only after DisposeApp, once the root that owns the trace is gone.
    DisposeApp();

    const std::string trace = TempDir::ReadFile(traceFile);
    EXPECT_NE(trace.find("CModuleDefinition.LoadHeader"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Definition Dropped: " + folder_.Path() + "bad.def"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Reason: "), std::string::npos) << trace;
}

// Concatenates count copies of part; a count of 0 or less gives an empty string.
std::string Repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

// Elements that each declare a namespace of their own.
std::string NamespaceDeclarations(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Each element carries an xmlns attribute, which the definition's document type does not
        // declare.
        text += "<url xmlns=\"urn:" + std::to_string(i) + "\"/>";
    }
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Replaces only the first match. from must be present, because std::string::replace throws
    // out_of_range when find returns npos.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The header is read from the module file no further than it goes: a definition whose
// stream breaks off megabytes after its header loads its header, and its body fails.
TEST_F(CModuleDefinitionTest, AModuleFileCostsOnlyItsHeaderAtStart)
{
    DefinitionText definition;
    definition.Installed = true;
    // Two million four-byte elements inside a comment put 8,000,000 bytes between the header and
    // <board_settings>.
    const std::string text =
        Replaced(definition.Text(), "<board_settings>", "<!-- " + Repeated("<a/>", 2000000) + " --><board_settings>");
    folder_.WriteFile("cut.qxm", PackedFileBuilder::CutDefinitionModule(text));
    // The header gets the packed file through a CResFileMgr instead of a path.
    const auto module = std::make_shared<CResFileMgr>("cut.qxm", folder_.Path(), std::make_shared<CZlib>());
    ASSERT_TRUE(reader_.LoadHeader(module)) << reader_.FailureReason();
    EXPECT_EQ(reader_.Id(), "qxm_TEST_v1");
    EXPECT_EQ(reader_.Title(), "Test Game");
    // The body needs the stream past the break, so it fails with an inflate error in
    // FailureReason.
    EXPECT_FALSE(reader_.LoadBody());
    EXPECT_NE(reader_.FailureReason().find("cannot be inflated"), std::string::npos) << reader_.FailureReason();
}

// Definitions made to cost: each fails the first stage that meets it, with a reason that
// says why, before the parser spends more than linear time or memory on it.
TEST_F(CModuleDefinitionTest, HostileDefinitionsFailWithTheirReason)
{
    const std::string valid = DefinitionText().Text();
    // Beyond the little that the header's parser reads ahead.
    const std::string filler = "<!--" + std::string(8000, '-') + "-->";
    const std::string root = "<module_def format_version=\"1\"";
    const std::string token = "token_type=\"Image\"";
    struct Row {
        std::string name;
        std::string text;
        bool headerLoads;
        std::string reason;
    };
    // In each row, headerLoads false means LoadHeader itself refuses, and true means the header
    // loads and the body fails. The reason is matched as a substring of FailureReason. The limits
    // checked are a header ending within 65536 bytes, 16 attributes per start tag and 32 levels of
    // nesting. The last row adds 17 << 20 = 17825792 spaces, beyond the 16777216-byte cap.
    const std::vector<Row> rows = {
        {"empty elements before the header",
         Replaced(valid, "<game_info>", Repeated("<url/>\n", 200000) + "<game_info>"), false,
         "initial_setup_wbf), got (url ...)"},
        {"a header beyond its bound", Replaced(valid, "<game_info>", "<!-- " + std::string(70000, '-') + "<game_info>"),
         false, "does not end within the first 65536 bytes"},
        {"attributes on the root", Replaced(valid, root, root + Repeated(" format_version=\"1\"", 5000)), false,
         "A start tag has more than 16 attributes."},
        {"attributes on a token",
         Replaced(Replaced(valid, token, token + Repeated(" token_id=\"T\"", 5000)), "<tabs>", filler + "<tabs>"), true,
         "A start tag has more than 16 attributes."},
        {"more elements than any definition", Replaced(valid, "</tabs>", "</tabs>" + Repeated("<url/>", 2300000)), true,
         "The document costs more to parse than this program allows a module definition"},
        {"more comments than any definition has", Replaced(valid, "</tabs>", "</tabs>" + Repeated("<!---->", 1800000)),
         true, "The document costs more to parse than this program allows a module definition"},
        {"nested deeper than any definition",
         Replaced(Replaced(valid, "<caption>", Repeated("<url>", 40) + "<caption>"), "<tabs>", filler + "<tabs>"), true,
         "The document nests elements deeper than 32 levels."},
        {"namespace declarations", Replaced(valid, "</tabs>", "</tabs>" + NamespaceDeclarations(600000)), true,
         "No declaration for attribute xmlns of element url in the document type."},
        {"a prefixed header element",
         Replaced(Replaced(valid, "<game_info>", "<xml:game_info>"), "</game_info>", "</xml:game_info>"), false,
         "No declaration for element xml:game_info in the document type."},
        {"a second game_id", Replaced(valid, "</game_id>", "</game_id><game_id/>"), false, "game_id game_id ...)"},
        {"text after game_id", Replaced(valid, "</game_id>", "</game_id>stray"), false, "game_id CDATA ...)"},
        {"longer than any definition", Replaced(valid, "</tabs>", "</tabs>" + std::string(17 << 20, ' ')), true,
         "is longer than a definition can be (16777216 bytes)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool header = reader_.LoadHeader(folder_.WriteFile("module.def", row.text));
        EXPECT_EQ(header, row.headerLoads) << reader_.FailureReason();
        // The body is tried only when the header loaded. Either way, the reason checked is the
        // last failure recorded.
        if (header) {
            EXPECT_FALSE(reader_.LoadBody());
        }
        EXPECT_NE(reader_.FailureReason().find(row.reason), std::string::npos) << reader_.FailureReason();
    }
}

// A game file keeps the module id and the token ids in 255 bytes of the code page and finds
// them again by what it kept: a longer id, or one with a character the code page lacks,
// never gets into a game.
TEST_F(CModuleDefinitionTest, KeysThatAGameFileCannotKeepWholeAreRefused)
{
    // Every length failure ends with this text, after the quoted and shortened id.
    const std::string tooLong = ": 256 bytes in Windows-1252, at most 255";
    struct Row {
        std::string name;
        std::string uniqueId;
        std::string tokenId;
        bool headerLoads;
        bool bodyLoads;
        std::string reason;
    };
    // A module id is the unique id with xkd_ before it and _v1 after it: 248 + 4 + 3 = 255 bytes
    // loads, while 249 gives 256 and fails the header. A token id counts as its own length, so 255
    // loads and 256 fails, but only in the body, where tokens are read. The reason quotes the
    // first 40 bytes of the id; for the module id that is xkd_ plus 36 u's.
    const std::vector<Row> rows = {
        {"module id of 255 bytes", std::string(248, 'u'), "T1", true, true, ""},
        {"module id of 256 bytes", std::string(249, 'u'), "T1", false, false,
         "Invalid file format: Id is too long. game_id \"xkd_" + std::string(36, 'u') + "...\"" + tooLong},
        {"token id of 255 bytes", "TEST", std::string(255, 'T'), true, true, ""},
        {"token id of 256 bytes", "TEST", std::string(256, 'T'), true, false,
         "Invalid file format: Id is too long. token_id \"" + std::string(40, 'T') + "...\"" + tooLong},
        {"token id outside the code page", "TEST", "T&#937;", true, false,
         "Invalid file format: Id has a character that Windows-1252 lacks. token_id \"T\xCE\xA9\": \xCE\xA9 (U+03A9)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DefinitionText definition;
        definition.UniqueId = row.uniqueId;
        definition.Tabs = DefinitionText::Category("Units", DefinitionText::Token(row.tokenId, "Image"));
        const bool header = LoadHeader(definition);
        EXPECT_EQ(header, row.headerLoads) << reader_.FailureReason();
        // header && LoadBody() keeps the body from running after a failed header, so a failed
        // header also counts as a failed body.
        EXPECT_EQ(header && reader_.LoadBody(), row.bodyLoads) << reader_.FailureReason();
        // The reason is compared whole, so a load that succeeds must leave FailureReason empty.
        EXPECT_EQ(reader_.FailureReason(), row.reason);
        if (row.bodyLoads) {
            EXPECT_EQ(reader_.TokenId(1), row.tokenId);
        }
    }
}

// A text token labels each new unit with its default_text, or with its caption when that is
// empty, and a game file keeps the label in 255 bytes of the code page. A label that it could
// not keep whole came from an older compiler: the module plays, and new units take what the
// file keeps of it, so that a saved game gives back what was shown. The stored definition
// writes what the code page lacks as references.
TEST_F(CModuleDefinitionTest, TextTokenLabelsAreWhatAGameFileKeepsOfThem)
{
    const std::string eAcuteEuro = "&#233;&#8364;";
    const std::string kept255 = std::string(253, 'a') + "\xC3\xA9\xE2\x82\xAC"; // 255 bytes in Windows-1252
    struct Row {
        std::string name;
        std::string defaultText;
        std::string caption; // "" for the default one
        std::string label;   // the custom data: "" for the caption
    };
    // 253 a's plus the two referenced characters come to 255 code-page bytes and are kept whole.
    // With 254 a's the total is 256, so the last character is dropped. 1000 b's are cut to 255,
    // and a character the code page lacks becomes ?.
    const std::vector<Row> rows = {
        {"default_text of 255 bytes", std::string(253, 'a') + eAcuteEuro, "", kept255},
        {"default_text of 256 bytes", std::string(254, 'a') + eAcuteEuro, "", std::string(254, 'a') + "\xC3\xA9"},
        {"default_text of 1000 bytes", std::string(1000, 'b'), "", std::string(255, 'b')},
        {"default_text outside the code page", "Zug &#937;", "", "Zug ?"},
        {"a caption under a default_text is no label", "Note", "&#937;" + std::string(300, 'c'), "Note"},
        {"an empty default_text labels with a caption of 255 bytes", "", std::string(253, 'a') + eAcuteEuro, ""},
        {"an empty default_text labels with a caption of 256 bytes", "", std::string(254, 'a') + eAcuteEuro,
         std::string(254, 'a') + "\xC3\xA9"},
        {"an empty default_text labels with a caption outside the code page", "", "&#937;", "?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DefinitionText definition;
        definition.Tabs = DefinitionText::Category(
            "Notes", DefinitionText::Token("txt", "Text", "<default_text>" + row.defaultText + "</default_text>", "1",
                                           "token.bmp", row.caption));
        ASSERT_TRUE(LoadBody(definition)) << reader_.FailureReason();
        EXPECT_EQ(reader_.TokenCustomData(1), row.label);
        // What a game file keeps of the label is the label itself.
        const std::string label = row.label.empty() ? reader_.TokenCaption(1) : row.label;
        COutputStream out;
        // The small-string round trip must return the label unchanged, which shows the reader
        // already cut it to what such a string keeps.
        out.WriteSmallString(label);
        CInputStream in;
        in.ConstructFrom(out.Bytes());
        EXPECT_EQ(in.ReadSmallString(), label);
    }
}

TEST_F(CModuleDefinitionTest, BodyGivesBoardImagesAndTokens)
{
    DefinitionText definition;
    // The spaces around the name are kept as written, as the MapFile check below expects.
    definition.BoardImage = " Maps\\Board.bmp ";
    definition.FontSize = "10.5";
    definition.Transparent = "true";
    definition.Mask = "#C0C0C0";
    definition.InitialSetup = "start.qxf";
    definition.Tabs = DefinitionText::Category("Land", DefinitionText::Token("inf", "Quantity") +
                                                           DefinitionText::Token("hq", "Image") +
                                                           DefinitionText::Token("n", "Numeric")) +
                      DefinitionText::Category(
                          "Marks", DefinitionText::Token("arr", "Arrow", "<line_html_color>#FF0000</line_html_color>") +
                                       DefinitionText::Token("txt", "Text", "<default_text>Note</default_text>"));
    ASSERT_TRUE(LoadBody(definition));
    EXPECT_TRUE(reader_.BodyLoaded());
    EXPECT_EQ(reader_.MapFile(), " Maps\\Board.bmp ");
    EXPECT_EQ(reader_.FontName(), "Arial");
    EXPECT_FLOAT_EQ(reader_.FontSize(), 10.5f);
    EXPECT_TRUE(reader_.HasTransparentLabels());
    EXPECT_EQ(reader_.MaskColor(), 0xC0C0C0);
    EXPECT_EQ(reader_.PalletWidth(), 32);
    EXPECT_EQ(reader_.PalletHeight(), 30);
    EXPECT_EQ(reader_.UnitWidth(), 40);
    EXPECT_EQ(reader_.UnitHeight(), 36);
    EXPECT_EQ(reader_.InitialGameFile(), "start.qxf");

    ASSERT_EQ(reader_.CategoryCount(), 2);
    EXPECT_EQ(reader_.Category(1), "Land");
    EXPECT_EQ(reader_.Category(2), "Marks");
    ASSERT_EQ(reader_.TokenCount(), 5);
    // Tokens are numbered across categories: the three Land tokens are 1 to 3 in category 1, and
    // the two Marks tokens are 4 and 5 in category 2.
    const std::vector<std::int16_t> categories = {1, 1, 1, 2, 2};
    const std::vector<std::string> classes = {"CQuantityToken", "CEmptyToken", "CNumericToken", "CArrowToken",
                                              "CTextToken"};
    // An arrow keeps its colour as a decimal number, #FF0000 giving 255, and a text token keeps
    // its default text. The other types keep nothing.
    const std::vector<std::string> custom = {"", "", "", "255", "Note"};
    for (std::int16_t t = 1; t <= 5; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        EXPECT_EQ(reader_.TokenCategoryNum(t), categories[i]) << t;
        EXPECT_EQ(reader_.TokenClass(t), classes[i]) << t;
        EXPECT_EQ(reader_.TokenCustomData(t), custom[i]) << t;
    }
    EXPECT_EQ(reader_.TokenId(1), "inf");
    EXPECT_EQ(reader_.TokenCaption(2), "Caption hq");
    EXPECT_EQ(reader_.TokenPalletFile(3), "token.bmp");
    EXPECT_EQ(reader_.TokenDragFile(3), "token.bmp");
    EXPECT_EQ(reader_.TokenUnitFile(3), "token.bmp");
    EXPECT_EQ(reader_.TokenRegionLeft(1), 1);
    EXPECT_EQ(reader_.TokenRegionTop(1), 2);
    EXPECT_EQ(reader_.TokenRegionWidth(1), 30);
    EXPECT_EQ(reader_.TokenRegionHeight(1), 20);
}

TEST_F(CModuleDefinitionTest, IndexesOutsideTheTablesRaise)
{
    ASSERT_TRUE(LoadBody(DefinitionText()));
    // Error 9 is raised for index 0, for one past TokenCount, for category 2 when the default
    // definition has fewer than two categories, and for a negative index.
    EXPECT_EQ(ErrorOf([&] { reader_.TokenCategoryNum(0); }), 9);
    EXPECT_EQ(ErrorOf([&] { reader_.TokenId(static_cast<std::int16_t>(reader_.TokenCount() + 1)); }), 9);
    EXPECT_EQ(ErrorOf([&] { reader_.Category(0); }), 9);
    EXPECT_EQ(ErrorOf([&] { reader_.Category(2); }), 9);
    EXPECT_EQ(ErrorOf([&] { reader_.TokenRegionLeft(-1); }), 9);
}

TEST_F(CModuleDefinitionTest, LabelColourRule)
{
    struct Case {
        std::string elements;
        std::int32_t fore, moved, back;
    };
    // A colour #RRGGBB becomes a value with red in the low byte: #FF0000 gives 255, #0000ff gives
    // 16711680 and #00Ff00 gives 65280. Case and surrounding spaces don't matter. A missing
    // element keeps its default (fore 65535, moved 65280, back 0). A present element without #,
    // without exactly six hex digits, or with a non-hex character gives 0.
    const Case cases[] = {
        {"", 65535, 65280, 0},
        {"<label_text_html_color> #FF0000 </label_text_html_color>", 255, 65280, 0},
        {"<label_moved_html_color>#0000ff</label_moved_html_color>", 65535, 16711680, 0},
        {"<label_back_html_color>#00Ff00</label_back_html_color>", 65535, 65280, 65280},
        {"<label_text_html_color>FF0000</label_text_html_color>", 0, 65280, 0},
        {"<label_text_html_color>#FFFF</label_text_html_color>", 0, 65280, 0},
        {"<label_text_html_color>#GG0000</label_text_html_color>", 0, 65280, 0},
        {"<label_text_html_color>#1234567</label_text_html_color>", 0, 65280, 0},
    };
    for (const Case& item : cases) {
        DefinitionText definition;
        definition.LabelColors = item.elements;
        ASSERT_TRUE(LoadBody(definition)) << item.elements;
        EXPECT_EQ(reader_.LabelForeColor(), item.fore) << item.elements;
        EXPECT_EQ(reader_.LabelMovedColor(), item.moved) << item.elements;
        EXPECT_EQ(reader_.LabelBackColor(), item.back) << item.elements;
    }
}

// Sizes and click regions: the number at the start, halves to even; one that does not fit
// a Long fails the body instead of wrapping.
TEST_F(CModuleDefinitionTest, RoundingRule)
{
    struct Case {
        const char* text;
        bool loads;
        std::int32_t value;
    };
    // Each value takes its leading number and rounds halves to even: 2.5 gives 2, 3.5 gives 4 and
    // -1.5 gives -2. 12px gives 12, and text or an empty value gives 0. A result from -2147483648
    // to 2147483647 loads, so -2147483648.4 loads; 2147483648, -2147483649 and 1e300 fail the
    // body.
    const Case cases[] = {
        {"2.5", true, 2},
        {"3.5", true, 4},
        {"-1.5", true, -2},
        {"  7", true, 7},
        {"12px", true, 12},
        {"abc", true, 0},
        {"", true, 0},
        {"1e2", true, 100},
        {"2147483647", true, 2147483647},
        {"-2147483648.4", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"3000000000", false, 0},
        {"-2147483649", false, 0},
        {"1e300", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& item : cases) {
        DefinitionText definition;
        definition.Tabs = DefinitionText::Category("C", DefinitionText::Token("T1", "Image", "", item.text));
        ASSERT_TRUE(LoadHeader(definition)) << item.text;
        EXPECT_EQ(reader_.LoadBody(), item.loads) << item.text;
        if (item.loads) {
            EXPECT_EQ(reader_.TokenRegionLeft(1), item.value) << item.text;
        }
        // A picture side is a Long too; one beyond what can be shown is shown scaled.
        definition = DefinitionText();
        definition.UnitWidth = item.text;
        // A height of 0 lets the width be scaled on its own, so the expected width is just the
        // rounded value clamped to 0..kMaxUnitSide.
        definition.UnitHeight = "0";
        EXPECT_EQ(LoadBody(definition), item.loads) << item.text;
        if (item.loads) {
            EXPECT_EQ(reader_.UnitWidth(), std::clamp(item.value, 0, ModuleDefinitionValues::kMaxUnitSide))
                << item.text;
        }
    }
}

// The sizes the palette and unit pictures are shown at. A size that the compiler refuses
// came from an older compiler (palette pictures of up to 512 pixels) or another tool: the
// module plays, its pictures scaled down within the largest side shown with their aspect
// kept. A side of 0 stays the first picture's own; a negative one is taken as 0.
TEST_F(CModuleDefinitionTest, PictureSidesBeyondWhatIsShownAreScaledDownWithTheirAspect)
{
    struct Row {
        const char* width;
        const char* height;
        QSize pallet; // as shown
        QSize unit;
    };
    // The palette is capped at 160 per side and units at 2048. The larger side is brought down to
    // the cap and the other is scaled in proportion and rounded: 200x100 shows as 160x80, 100x512
    // as 31x160 (100 × 160/512 = 31.25), and a 3000x1500 unit as 2048x1024. 160.5 rounds to 160
    // and stays, 0 stays 0, and -1 becomes 0.
    const Row rows[] = {
        {"0", "0", {0, 0}, {0, 0}},
        {"32", "30", {32, 30}, {32, 30}},
        {"160", "160", {160, 160}, {160, 160}},
        {"160.5", "40", {160, 40}, {160, 40}},
        {"161", "161", {160, 160}, {161, 161}},
        {"200", "100", {160, 80}, {200, 100}},
        {"100", "512", {31, 160}, {100, 512}},
        {"2048", "2048", {160, 160}, {2048, 2048}},
        {"3000", "1500", {160, 80}, {2048, 1024}},
        {"100000", "1", {160, 1}, {2048, 1}},
        {"5000", "0", {160, 0}, {2048, 0}},
        {"-1", "64", {0, 64}, {0, 64}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.width) + " x " + row.height);
        DefinitionText definition;
        definition.PalletWidth = definition.UnitWidth = row.width;
        definition.PalletHeight = definition.UnitHeight = row.height;
        ASSERT_TRUE(LoadBody(definition)) << reader_.FailureReason();
        EXPECT_EQ(QSize(reader_.PalletWidth(), reader_.PalletHeight()), row.pallet);
        EXPECT_EQ(QSize(reader_.UnitWidth(), reader_.UnitHeight()), row.unit);
    }
}

TEST_F(CModuleDefinitionTest, FontSizeKeepsItsFractionAndMustFitASingle)
{
    // The size keeps its fraction, and text with no number gives 0. 1e38 fits a float; 1e39
    // exceeds the single range and fails the body.
    const std::pair<const char*, float> loads[] = {{"10.5", 10.5f}, {" 8", 8.0f}, {"x", 0.0f}, {"1e38", 1e38f}};
    for (const auto& [text, size] : loads) {
        DefinitionText definition;
        definition.FontSize = text;
        ASSERT_TRUE(LoadBody(definition)) << text;
        EXPECT_FLOAT_EQ(reader_.FontSize(), size) << text;
    }
    DefinitionText huge;
    huge.FontSize = "1e39";
    EXPECT_FALSE(LoadBody(huge));
}

TEST_F(CModuleDefinitionTest, BooleanRule)
{
    struct Case {
        const char* text;
        bool loads;
        bool value;
    };
    // True and false are accepted in any case, with spaces trimmed, and so is any number: 0 is
    // false and every other number is true. yes, an empty value or a number followed by letters
    // fails the body and leaves BodyLoaded false.
    const Case cases[] = {
        {"True", true, true},  {"TRUE", true, true}, {"false", true, false}, {"0", true, false},
        {"1", true, true},     {"-1", true, true},   {"2.5", true, true},    {" False ", true, false},
        {"yes", false, false}, {"", false, false},   {"1x", false, false},
    };
    for (const Case& item : cases) {
        DefinitionText definition;
        definition.Transparent = item.text;
        ASSERT_TRUE(LoadHeader(definition)) << item.text;
        EXPECT_EQ(reader_.LoadBody(), item.loads) << item.text;
        EXPECT_EQ(reader_.BodyLoaded(), item.loads) << item.text;
        if (item.loads) {
            EXPECT_EQ(reader_.HasTransparentLabels(), item.value) << item.text;
        }
    }
}

TEST_F(CModuleDefinitionTest, TokenTypeRule)
{
    struct Case {
        const char* type;
        std::string extra;
        bool loads;
        const char* tokenClass;
        const char* custom;
    };
    // Type names are case-sensitive: Image maps to CEmptyToken, while lower-case image and an
    // unknown type fail. An element that doesn't belong to the type is ignored, so a Text token
    // with a line colour has no custom data. An arrow colour that cannot be read gives 0.
    const Case cases[] = {
        {"Quantity", "", true, "CQuantityToken", ""},
        {"Image", "", true, "CEmptyToken", ""},
        {"Numeric", "", true, "CNumericToken", ""},
        {"Text", "<default_text>Hello</default_text>", true, "CTextToken", "Hello"},
        {"Arrow", "<line_html_color>#0000FF</line_html_color>", true, "CArrowToken", "16711680"},
        {"Arrow", "<line_html_color>blue</line_html_color>", true, "CArrowToken", "0"},
        {"Image", "<default_text>ignored</default_text>", true, "CEmptyToken", ""},
        // Both are optional, as the compiler takes them: an arrow without a colour is black,
        // a text without a default labels its units with its caption.
        {"Text", "", true, "CTextToken", ""},
        {"Arrow", "", true, "CArrowToken", "0"},
        {"Text", "<line_html_color>#FF0000</line_html_color>", true, "CTextToken", ""},
        {"image", "", false, "", ""},
        {"Unit", "", false, "", ""},
    };
    for (const Case& item : cases) {
        DefinitionText definition;
        definition.Tabs = DefinitionText::Category("C", DefinitionText::Token("T1", item.type, item.extra));
        EXPECT_EQ(LoadBody(definition), item.loads) << item.type << item.extra;
        if (item.loads) {
            EXPECT_EQ(reader_.TokenClass(1), item.tokenClass) << item.type;
            EXPECT_EQ(reader_.TokenCustomData(1), item.custom) << item.type << item.extra;
        }
    }
}

TEST_F(CModuleDefinitionTest, ASecondBodyAfterAFailedOneStartsTheTokensAfresh)
{
    DefinitionText broken;
    // b2's region of 3000000000 does not fit a Long, so the body fails at the last token.
    broken.Tabs =
        DefinitionText::Category("A", DefinitionText::Token("a1", "Image") + DefinitionText::Token("a2", "Image") +
                                          DefinitionText::Token("a3", "Image")) +
        DefinitionText::Category("B", DefinitionText::Token("b1", "Image") +
                                          DefinitionText::Token("b2", "Image", "", "3000000000"));
    ASSERT_TRUE(LoadHeader(broken));
    EXPECT_FALSE(reader_.LoadBody());
    EXPECT_EQ(reader_.TokenCount(), 5); // what was read before the failure stays

    DefinitionText fixed = broken;
    fixed.Tabs =
        DefinitionText::Category("A", DefinitionText::Token("a1", "Image") + DefinitionText::Token("a2", "Image") +
                                          DefinitionText::Token("a3", "Image")) +
        DefinitionText::Category("B", DefinitionText::Token("b1", "Image") +
                                          DefinitionText::Token("b2", "Text", "<default_text>t</default_text>"));
    // Rewriting the same file lets LoadBody run again from the kept path without a new header. The
    // count staying at 5 rather than reaching 10 shows that the second body cleared the first
    // one's tokens.
    Write(fixed);
    EXPECT_TRUE(reader_.LoadBody());
    ASSERT_EQ(reader_.TokenCount(), 5);
    EXPECT_EQ(reader_.TokenId(4), "b1");
    EXPECT_EQ(reader_.TokenCategoryNum(5), 2);
}

TEST_F(CModuleDefinitionTest, ADefinitionInTheSystemCodePageReadsItsAccents)
{
    DefinitionText definition;
    // The title's code-page byte is read as such and comes back from Title() converted to its
    // UTF-8 form.
    definition.Title = "Caf\xE9"; // Windows-1252 byte, as the compiler stores it
    ASSERT_TRUE(LoadHeader(definition));
    EXPECT_EQ(reader_.Title(), "Caf\xC3\xA9");
}
