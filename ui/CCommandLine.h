#pragma once
// The game file named on korvel's command line: its module is made current and its game
// opened, as File > Open Game does. The line is rebuilt from the arguments with the ones
// that hold blanks in quotes, so that a path with blanks works quoted or unquoted. Only a
// regular file is read. Nothing here reports a file that is not a game file of an
// installed module or that fails to load: the program runs on without it. Only a module
// that cannot be activated is reported, as a failed command is.
#include <string>
#include <vector>

class CCommandLine {
public:
    // The arguments (without the program's own path) as one line, blanks trimmed.
    static std::string Join(const std::vector<std::string>& arguments);
    // The path of an existing regular file that the line names, or "".
    static std::string ParseFileArgument(const std::string& line);
    static void HandleCommandLine(const std::vector<std::string>& arguments);
};
