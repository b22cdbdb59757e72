/*
 * Builds texts from a prefix, a count of repeated parts and a rest, and scans them with the
 * compiler module definition to find how many parts the cost and name limits hold or refuse. Each
 * measures one part's share, and FewestPast and MostHeld solve for the count from it directly.
 */
#include "support/BudgetParts.h"

#include "platform/xml/XmlDocumentType.h"
#include "platform/xml/XmlLimits.h"

#include <algorithm>

std::string BudgetParts::Text(std::int64_t parts) const
{
    std::string text = prefix;
    for (std::int64_t i = 0; i < parts; ++i) {
        text += part(i);
    }
    return text + rest;
}

std::int64_t BudgetParts::Each(const Measure& measure) const
{
    BudgetParts bare = *this;
    bare.rest.clear();
    // Taking three parts less two cancels what the prefix and the first parts cost, leaving one
    // part's share.
    return measure(bare.Text(3)) - measure(bare.Text(2));
}

std::int64_t BudgetParts::FewestPast() const
{
    BudgetParts bare = *this;
    bare.rest.clear();
    // With kMaxCost 100, two parts costing 10 and each part 9, this gives 90 / 9 + 3 = 13 parts,
    // costing 109.
    std::int64_t fewest = (XmlLimits::kMaxCost - CostOf(bare.Text(2))) / Each(CostOf) + 3;
    if (const std::int64_t names = Each(NamesOf); names > 0) {
        fewest = std::min(fewest, (XmlLimits::kMaxNames - NamesOf(bare.Text(2))) / names + 3);
    }
    return fewest;
}

std::int64_t BudgetParts::MostHeld() const
{
    // The rest stays in here, because it counts toward a text that is held; the same numbers give
    // 12 parts, costing 100.
    std::int64_t most = (XmlLimits::kMaxCost - CostOf(Text(2))) / Each(CostOf) + 2;
    if (const std::int64_t names = Each(NamesOf); names > 0) {
        most = std::min(most, (XmlLimits::kMaxNames - NamesOf(Text(2))) / names + 2);
    }
    return most;
}

std::string BudgetParts::Numbered(const std::string& prefix, std::int64_t number)
{
    const std::string digits = std::to_string(number);
    // For example, 42 with prefix "n" gives "n00000042".
    return prefix + std::string(8 - digits.size(), '0') + digits;
}

std::int64_t BudgetParts::CostOf(const std::string& text)
{
    XmlLimits::Scan scan(XmlDocumentType::Load(XmlDocumentType::kCompilerModuleDef), text, 1);
    scan.To(text.size());
    return scan.Cost();
}

std::int64_t BudgetParts::NamesOf(const std::string& text)
{
    XmlLimits::Scan scan(XmlDocumentType::Load(XmlDocumentType::kCompilerModuleDef), text, 1);
    scan.To(text.size());
    return scan.Names();
}

std::string BudgetParts::Repeated(const std::string& part, std::int64_t count)
{
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

std::string BudgetParts::ShortText(std::int64_t number)
{
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const auto size = static_cast<std::int64_t>(kAlphabet.size());
    std::string text;
    // Base-62 digits, least significant first, so 63 gives "BBA".
    for (int digit = 0; digit < 3; ++digit, number /= size) {
        text += kAlphabet[static_cast<std::size_t>(number % size)];
    }
    return text;
}
