/*
 * Every entry of All builds its text only when make is called. Held puts repeated parts on one
 * line between the header and the board settings, with their count taken from
 * BudgetParts::MostHeld. Longest replaces the default token's caption with one construct stretched
 * until the stored text is 16 MB. Both start from the default DefinitionFixture text, and texts
 * built as stored bytes go through Utf8.
 */
#include "support/EdgeTexts.h"

#include "platform/xml/XmlDocument.h"
#include "support/BudgetParts.h"
#include "support/CostliestDefinition.h"
#include "support/DefinitionFixture.h"

namespace {

constexpr auto Repeated = &BudgetParts::Repeated;
constexpr auto ShortText = &BudgetParts::ShortText;

// 16777216 bytes: the size of a stored definition, counted before decoding.
constexpr std::size_t kStoredBytes = std::size_t{16} << 20;

// Texts built as Windows-1252 bytes go through the program's own decoder, so that they come back
// in UTF-8 like the parts given to Held.
std::string Utf8(const std::string& windows1252)
{
    return XmlDocument::DecodeFileText(windows1252);
}

} // namespace

std::string EdgeTexts::Held(const std::function<std::string(std::int64_t)>& part)
{
    const std::string valid = DefinitionFixture{}.Text();
    // The parts go after game_id. The prefix ends with the previous line's "\n", and the rest
    // starts with its own "\n", so the parts stay on one line.
    const std::size_t line = valid.find("  <board_settings>");
    const BudgetParts parts{valid.substr(0, line), "\n" + valid.substr(line), part};
    return parts.Text(parts.MostHeld());
}

std::string EdgeTexts::Held(const std::string& part)
{
    // A constant part costs the same for every number it is asked for.
    return Held([part](std::int64_t) { return part; });
}

std::string EdgeTexts::Longest(const std::string& open, const std::string& filler, const std::string& close)
{
    const std::string valid = DefinitionFixture{}.Text();
    const std::string caption = "<caption>";
    const std::size_t start = valid.find(caption);
    // 10 is the length of "</caption>", so end lies just past the closing tag of the first
    // caption.
    const std::size_t end = valid.find("</caption>", start) + 10;
    // room is what the filler may take once the definition without its caption element, plus open
    // and close, is counted against 16 MB.
    const std::size_t room = kStoredBytes - (valid.size() - (end - start)) - open.size() - close.size();
    std::string stored = valid.substr(0, start) + open;
    stored.reserve(kStoredBytes);
    // The filler is added whole for as long as it fits. With a one-byte filler, the stored text
    // ends at exactly kStoredBytes.
    while (stored.size() + filler.size() <= start + open.size() + room) {
        stored += filler;
    }
    return Utf8(stored + close + valid.substr(end));
}

std::vector<EdgeText> EdgeTexts::All()
{
    // 1000 euro signs in UTF-8: 3000 bytes.
    const std::string euros = Repeated("\xE2\x82\xAC", 1000);
    const std::string y(1, '\xFF'); // one byte of Windows-1252 that takes two in UTF-8
    return {
        {"TheCostliestDefinition", [] { return Utf8(CostliestDefinition{}.Text()); }},
        {"ElementsOfOneName", [] { return Held("<url/>"); }},
        {"TagsOfEveryAttribute", [] { return Held("<token token_id='' token_type='Text'/>"); }},
        {"SixteenAttributesOfOneName", [] { return Held("<token" + Repeated(" token_id=''", 16) + "/>"); }},
        {"NestedThirtyDeep", [] { return Held(Repeated("<url>", 30) + Repeated("</url>", 30)); }},
        {"EmptyComments", [] { return Held("<!---->"); }},
        {"EmptyInstructions", [] { return Held("<?p?>"); }},
        {"BlankRuns", [] { return Held(" <url/>"); }},
        {"ShortTexts", [] { return Held("\xC3\xA9<url/>"); }},
        {"PartsOfEveryKind", [] { return Held("<category name=''>&amp;&#65;<![CDATA[b]]></category><!-- -->"); }},
        {"DistinctShortTexts", [] { return Held([](std::int64_t i) { return "<url>" + ShortText(i) + "</url>"; }); }},
        {"DistinctShortAttributeValues",
         [] { return Held([](std::int64_t i) { return "<category name='" + ShortText(i) + "'/>"; }); }},
        {"DistinctInstructionTargets",
         [] { return Held([](std::int64_t i) { return "<?" + BudgetParts::Numbered("p", i) + "?>"; }); }},
        {"LongDistinctInstructionTargets",
         [] {
             // Numbered pads the number to eight digits, so every target is 2008 characters long.
             return Held([](std::int64_t i) { return "<?" + BudgetParts::Numbered(std::string(2000, 'n'), i) + "?>"; });
         }},
        // A comment that never ends, with a fault every few bytes: libxml2 reads on past the
        // first fault and reports each.
        {"FaultsWithoutEnd", [] { return Held("<!---`->"); }},
        {"LongTexts", [euros] { return Held("<url>" + euros + "</url>"); }},
        {"LongAttributeValues", [euros] { return Held("<category name='" + euros + "'/>"); }},
        {"LongComments", [euros] { return Held("<!--" + euros + "-->"); }},
        {"OneLongComment", [y] { return Longest("<!--", y, "-->"); }},
        {"OneLongInstruction", [y] { return Longest("<?p ", y, "?>"); }},
        {"OneLongText", [y] { return Longest("<caption>", y, "</caption>"); }},
        {"OneLongCharacterDataSection", [y] { return Longest("<caption><![CDATA[", y, "]]></caption>"); }},
        {"OneLongAttributeValue", [y] { return Longest("<url><category name='", y, "'/></url>"); }},
        {"OneLongElementName", [y] { return Longest("<", y, "/>"); }},
        {"NamespaceDeclarations",
         [] {
             // Refused at the first: as many as 16 MB holds.
             std::string parts;
             // Each declaration is 27 bytes, so 600000 of them make 16200000 bytes, which still
             // fits under the 16777216 of a stored definition.
             for (std::int64_t i = 0; i < 600000; ++i) {
                 parts += "<url xmlns='urn:" + BudgetParts::Numbered("", i) + "'/>";
             }
             const std::string valid = DefinitionFixture{}.Text();
             const std::size_t line = valid.find("  <board_settings>");
             // The text is spliced in directly, not through Held, so no budget measure sets the
             // count.
             return valid.substr(0, line) + parts + "\n" + valid.substr(line);
         }},
    };
}
