#pragma once
// A program folder for the benchmarks: KORVEL_HOME points at it, and its modules folder
// holds copies of one installed module compiled by the built xkdc, optionally with a user
// module beside them.
#include "support/TempDir.h"

class ModuleFolder {
public:
    // count installed modules of installedTokens tokens each; a user module "big.xkd" of
    // userTokens tokens when that is above 0. Every token has a picture of its own.
    ModuleFolder(int count, int installedTokens, int userTokens);

    // The yardstick of module discovery: each installed module file opened with the
    // module file reader and its definition's header read, directly.
    void ReadEveryDefinition() const;

    TempDir home;
    TempDir source;

private:
    void Compile(bool installed, int tokens, const std::string& target);

    int count_;
};
