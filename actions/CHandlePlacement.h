#pragma once
// Where an arrow's handle units stand: each is centred on its end of the arrow at the size
// at which units are drawn (the current module's unit image list), and a dragged handle
// stands for the end under the centre of its own token's picture. Halves of sizes are
// real halves, and the results round half to even.
#include "actions/CMapPoint.h"

class CActionRun;
class CUnit;
class IToken;

class CHandlePlacement {
public:
    // The placement at the current module's unit size; refused through the run (error 91)
    // when no module with unit pictures is current.
    explicit CHandlePlacement(const CActionRun& run);

    // Moves the handle so that its picture is centred on the end.
    void Centre(CUnit& handle, const CMapPoint& end) const;
    // The arrow end that a handle of the token stands for when its picture's top-left
    // corner is at the point.
    static CMapPoint EndOf(const IToken& token, const CMapPoint& corner);

private:
    int width_ = 0;
    int height_ = 0;
};
