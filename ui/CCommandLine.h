#pragma once
// The game file named on korvel's command line: its module is made current and its game
// opened, in File > Open Game's order. The line is rebuilt from the arguments with the ones
// that hold blanks in quotes, so that a path with blanks works quoted or unquoted. Only a
// regular file is read. A line that names no game file of an installed module opens
// nothing and says nothing; a game file of an installed module that cannot be read is
// reported as File > Open Game reports it, and a module that cannot be activated as a
// failed command is. Either way the program runs on with no module and no game.
#include <string>
#include <vector>

class CCommandLine {
public:
    // The arguments (without the program's own path) as one line, blanks trimmed.
    static std::string Join(const std::vector<std::string>& arguments);
    // The path of an existing regular file that the line names, or "".
    static std::string ParseFileArgument(const std::string& line);
    static void HandleCommandLine(const std::vector<std::string>& arguments);

private:
    // Opens the file's game with its module behind the wait pointer, both made current only
    // once the game is read; false only when the file yields no game.
    static bool OpenGame(const std::string& path, const std::string& id);
};
