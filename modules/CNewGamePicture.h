#pragma once
// The picture a module shows in the New Game dialog: a member of its module file, read on
// first use and kept for the run. A member that cannot be read gives an empty picture, so
// that one damaged module never blocks the New Game list of the others.
#include "platform/pictures/Picture.h"

#include <memory>
#include <string>

class CResFileMgr;

class CNewGamePicture {
public:
    // The picture, reading the member the first time only; without the module file (the
    // module was disposed) the picture read before, or an empty one.
    std::shared_ptr<Picture> Get(CResFileMgr* moduleFile, const std::string& member) const;

private:
    mutable std::shared_ptr<Picture> picture_;
};
