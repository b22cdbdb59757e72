#pragma once
// A program folder for the benchmarks: KORVEL_HOME points at it, and its modules folder
// holds copies of one installed module compiled by the built xkdc, optionally with user
// modules beside them.
#include "support/TempDir.h"

#include <map>
#include <string>

class ModuleFolder {
public:
    // count installed modules of installedTokens tokens each; a user module "big.xkd" of
    // userTokens tokens when that is above 0. Every token has a picture of its own.
    ModuleFolder(int count, int installedTokens, int userTokens);

    // How a module's tokens fall into categories.
    enum class Categories { One, EachToken };

    // Adds the user module "<name>.xkd", titled and identified by name, of the given number of tokens: every
    // token has a picture of its own (32 x 30, or a square of ownSide), or all of them name
    // the one picture whose file bytes are given. A declaredSide above 0 is the side of the
    // palette and unit pictures that the definition declares.
    void AddUserModule(const std::string& name, int tokens, const std::string& sharedPicture = {},
                       Categories categories = Categories::One, int ownSide = 0, int declaredPalletSide = 0,
                       int declaredUnitSide = 0);

    // The yardstick of module discovery: each installed module file opened with the
    // module file reader and its definition's header read, directly.
    void ReadEveryDefinition() const;

    TempDir home;
    TempDir source;

private:
    // An empty title keeps the definition's default title and id.
    void Compile(bool installed, const std::string& title, int tokens, const std::string& sharedPicture,
                 Categories categories, const std::string& target, int ownSide = 0, int declaredPalletSide = 0,
                 int declaredUnitSide = 0);

    int count_;
    int tokenPictures_ = 0; // t1.bmp to this one are in the source folder
    // For each square side, s<side>_1.bmp to this one are in the source folder.
    std::map<int, int> squarePictures_;
};
