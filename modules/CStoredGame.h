#pragma once
// A game kept as a member of a module file, a module's starting game: extracted into the
// cache folder and read through the persistence manager while its module is current.
#include <memory>
#include <string>

class CGame;
class CResFileMgr;

class CStoredGame {
public:
    // The game. Raises 31038, naming the module by its caption and saying why, when the
    // module file lacks the member, the member is damaged, or it is no readable game file
    // of the current module.
    static std::shared_ptr<CGame> Read(CResFileMgr& moduleFile, const std::string& member,
                                       const std::string& moduleCaption);
};
