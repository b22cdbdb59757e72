#pragma once
// The picture a module shows in the New Game dialog: a member of its module file, read on
// first use and kept for the run. A member that cannot be shown gives an empty picture, so
// that one damaged module never blocks the New Game list of the others, and is told once
// with why, as a token picture is.
#include "modules/CTokenPictures.h"
#include "platform/pictures/Picture.h"

#include <memory>
#include <string>

class CResFileMgr;

class CNewGamePicture {
public:
    // The picture, reading the member the first time only; without the module file (the
    // module was disposed) the picture read before, or an empty one. A member that cannot be
    // shown is told to the report, unless no member is named.
    std::shared_ptr<Picture> Get(CResFileMgr* moduleFile, const std::string& member,
                                 const CTokenPictures::LossReport& lost) const;

private:
    mutable std::shared_ptr<Picture> picture_;
};
