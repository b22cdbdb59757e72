#pragma once
// Tells the user of the module's pictures that could not be shown when a window first drew
// them, and why: damaged in the module file past the start that was checked when the module
// activated, too large to show at the size of their pieces, or needing more memory than is
// left. The windows note each picture while they paint; the user hears of it in one message
// once the drawing and the command that met it have stopped, each picture once, however
// often it is drawn.
#include "platform/pictures/PictureLoss.h"

#include <string>
#include <vector>

class CPictureLossNotice {
public:
    struct LostPicture {
        std::string name;
        PictureLoss::Reason reason = PictureLoss::Reason::Damaged;
    };
    struct Loss {
        std::string module; // the module's title, empty without one
        LostPicture picture;
    };

    // Notes the loss; true when nothing else was waiting to be told, so that the caller sees
    // to it that the telling follows.
    bool Note(Loss loss);
    // Tells what was noted and not told yet, one message to a module, until nothing waits:
    // what the messages' own painting notes is told after them.
    void TellUntold();
    // The message for the pictures of one module: each reason once, with the pictures it
    // holds for.
    static std::string Text(const std::string& module, const std::vector<LostPicture>& pictures);

private:
    std::vector<Loss> untold_;
};
