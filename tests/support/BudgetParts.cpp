#include "support/BudgetParts.h"

#include "platform/XmlLimits.h"

std::string BudgetParts::Text(std::int64_t parts) const
{
    std::string text = prefix;
    for (std::int64_t i = 0; i < parts; ++i) {
        text += part(i);
    }
    return text + rest;
}

std::int64_t BudgetParts::Each() const
{
    BudgetParts bare = *this;
    bare.rest.clear();
    return CostOf(bare.Text(3)) - CostOf(bare.Text(2));
}

std::int64_t BudgetParts::FewestPast() const
{
    BudgetParts bare = *this;
    bare.rest.clear();
    return (XmlLimits::kMaxCost - CostOf(bare.Text(2))) / Each() + 3;
}

std::int64_t BudgetParts::MostHeld() const
{
    return (XmlLimits::kMaxCost - CostOf(Text(2))) / Each() + 2;
}

std::string BudgetParts::Numbered(const std::string& prefix, std::int64_t number)
{
    const std::string digits = std::to_string(number);
    return prefix + std::string(8 - digits.size(), '0') + digits;
}

std::int64_t BudgetParts::CostOf(const std::string& text)
{
    XmlLimits::Scan scan(text, 1);
    scan.To(text.size());
    return scan.Cost();
}
