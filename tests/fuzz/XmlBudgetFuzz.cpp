// libFuzzer target: the input is a part of a module definition, which goes into a valid
// definition as many times as the parser's limits hold, up to the 16 MB a definition file
// holds, as the edge texts of the tests do (support/EdgeTexts.h). What the limits let
// through must parse in time linear in its bytes: the process stops (and libFuzzer keeps the
// input) when a parse takes more than four times the costliest definition's processor time
// a byte. The memory bound is libFuzzer's own -rss_limit_mb. docs/maintaining.md says how to
// build and run it.
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDocumentType.h"
#include "support/BudgetParts.h"
#include "support/CostliestDefinition.h"
#include "support/DefinitionFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr double kMostTimesTheYardstick = 4;
constexpr std::size_t kLongestPart = 4096;
constexpr std::size_t kDefinitionBytes = std::size_t{16} << 20;

double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

const std::string& DocumentType()
{
    static const std::string documentType = XmlDocumentType::Load(XmlDocumentType::kMainProgramModuleDef);
    return documentType;
}

// Processor seconds a MiB of the parse of the costliest definition.
double YardstickPerMiB()
{
    static const double perMiB = [] {
        const std::string text = XmlDocument::DecodeFileText(CostliestDefinition{}.Text());
        const double start = CpuSeconds();
        XmlParseError error;
        XmlDocument::Parse(DocumentType(), text, error);
        return (CpuSeconds() - start) / (static_cast<double>(text.size()) / (1 << 20));
    }();
    return perMiB;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string part(reinterpret_cast<const char*>(data), std::min(size, kLongestPart));
    if (part.empty()) {
        return 0;
    }
    const std::string valid = DefinitionFixture{}.Text();
    const std::size_t line = valid.find("  <board_settings>");
    const BudgetParts parts{valid.substr(0, line), "\n" + valid.substr(line), [part](std::int64_t) { return part; }};
    // A part that costs nothing more each time (it opens what never ends, or it is refused)
    // is read once.
    BudgetParts bare = parts;
    bare.rest.clear();
    const bool grows = BudgetParts::CostOf(bare.Text(3)) > BudgetParts::CostOf(bare.Text(2));
    // No more than a definition file holds, which the programs refuse before they parse it.
    const auto fit =
        static_cast<std::int64_t>((kDefinitionBytes - parts.prefix.size() - parts.rest.size()) / part.size());
    const std::string text = parts.Text(grows ? std::min(parts.MostHeld(), fit) : 1);

    const double perMiB = YardstickPerMiB();
    const double start = CpuSeconds();
    XmlParseError error;
    XmlDocument::Parse(DocumentType(), text, error);
    const double seconds = CpuSeconds() - start;
    const double most = kMostTimesTheYardstick * perMiB * std::max(static_cast<double>(text.size()) / (1 << 20), 1.0);
    if (seconds > most) {
        std::fprintf(stderr, "A text of %zu bytes took %.3f s to parse, where the bound is %.3f s.\n", text.size(),
                     seconds, most);
        std::abort();
    }
    return 0;
}
