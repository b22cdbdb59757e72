#pragma once
// Writes a missed lookup of the model to the program's method trace, when there is a root
// with a trace: the entry, the given lines and the exit.
#include <initializer_list>
#include <string>

class CModelTrace {
public:
    static void Note(const std::string& member, const std::string& className, std::initializer_list<std::string> lines);
};
