#pragma once
// One parse of a module definition's text as the main program reads it, made in a fresh
// process so that its peak memory is its own: what it took, and whether the parser's
// limits refused the text before the parse.
#include <functional>
#include <optional>
#include <string>

struct ParseMeasure {
    double textMiB = 0;
    double cost = 0;       // what the limits count it to cost, as far as they read it
    double peakMiB = 0;    // the rise of the process's peak resident memory during the parse
    double cpuSeconds = 0; // the parse's processor time, whatever else the machine runs
    double seconds = 0;    // and its wall time
    bool refused = false;  // by the limits, before the parse

    // What libxml2 took beside the text, of which the parse keeps a copy of its own.
    double ParserMiB() const { return peakMiB - textMiB; }

    // The most processor time that the parse may take for the parse of the yardstick, a text
    // the limits hold, to have taken that much: times as much as the larger share it has of
    // the yardstick's cost and of its bytes, or of an eighth of the yardstick for the
    // parser's own fixed costs. Time linear in what the limits count, whatever the text.
    double MostSeconds(const ParseMeasure& yardstick, double times) const;

    // Makes the text in a child process and parses it there; nothing when the child failed.
    static std::optional<ParseMeasure> InChild(const std::function<std::string()>& makeText);
};
