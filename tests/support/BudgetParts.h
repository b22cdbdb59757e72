#pragma once
// A module definition with many parts of one kind on one line, at the edge of the parser's
// budget: the fewest parts that pass it, and the most that it holds.
#include <cstdint>
#include <functional>
#include <string>

struct BudgetParts {
    std::string prefix; // the definition up to the line of the parts
    std::string rest;   // and after them
    // The part of that number, ending with a tag; after the first two, whose names and
    // blank runs may be new, each costs the same.
    std::function<std::string(std::int64_t)> part;

    std::string Text(std::int64_t parts) const;
    // The fewest parts that pass the budget, of cost or of distinct names, within their line.
    std::int64_t FewestPast() const;
    // The most parts that the whole text keeps within both.
    std::int64_t MostHeld() const;

    // The number with leading zeros to eight digits after the prefix: names of one length.
    static std::string Numbered(const std::string& prefix, std::int64_t number);
    // What the text costs the parser, as far as the budget lets it read.
    static std::int64_t CostOf(const std::string& text);
    // Its distinct names, as far as the budget lets it read.
    static std::int64_t NamesOf(const std::string& text);
    // The part that many times over.
    static std::string Repeated(const std::string& part, std::int64_t count);
    // Three letters or digits, distinct for each number below 238328.
    static std::string ShortText(std::int64_t number);

private:
    using Measure = std::function<std::int64_t(const std::string&)>;
    // What each part after the first two adds to the measure.
    std::int64_t Each(const Measure& measure) const;
};
