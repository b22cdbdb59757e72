#pragma once
// Writes a game file as korvel saves it, from the starting game of korvel's first built-in
// module: for tests and tools that need a game of a real module on disk.
#include <functional>
#include <string>

class CGame;
class IGameContext;

// Starts a root with the built-in modules and the first of them active, lets the caller
// change its starting game, and saves it into the folder under the name. The game file's
// path, or nothing when it was not written. Throws std::runtime_error, naming the folder,
// when the program folder holds no file of a built-in module.
std::string SaveFirstModuleGame(const std::string& folder, const std::string& name,
                                const std::function<void(const IGameContext& module, CGame& game)>& change);
