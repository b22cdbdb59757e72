#pragma once
// The custom resources the programs carry (resource type "CUSTOM" of the original), by
// number: the module definition's document types and the built-in modules' members.
#include <optional>
#include <string>

class CustomResource {
public:
    // The resource's bytes; nothing when the program has no resource of that number.
    static std::optional<std::string> Read(int number);
};
