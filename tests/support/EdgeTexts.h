#pragma once
// Module definitions at the edge of every limit of the parser's budget, as the main program
// reads a stored definition: as many parts of each kind as the limits hold, and single
// constructs as long as a definition can be. Whatever the limits let through must parse in
// time linear in its bytes and within the memory the limits promise; the tests hold each
// of these to that, and the fuzzer holds the parts it makes up the same way.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct EdgeText {
    std::string name;
    std::function<std::string()> make; // UTF-8
};

class EdgeTexts {
public:
    static std::vector<EdgeText> All();

    // A valid definition with the part (ending with a tag) repeated as often as the limits
    // hold, on one line between its header and its body.
    static std::string Held(const std::function<std::string(std::int64_t)>& part);
    static std::string Held(const std::string& part);

    // The valid definition with one construct, made of the filler, as long as a stored
    // definition can be: the text from "open" to "close" in place of its caption.
    static std::string Longest(const std::string& open, const std::string& filler, const std::string& close);
};
