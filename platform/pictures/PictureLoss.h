#pragma once
// Why a picture that a window was to show is lost, as the player is told: damaged (no whole
// picture that the reader can decode), of a kind the program does not read (a whole picture of
// a variant its decoder refuses), too large to show at the size it is shown (decoding it would
// cost more than that use allows), short of the memory it needs, or in a module file that was
// changed in place while in use (its bytes are no longer those its directory names).
#include <exception>

class PictureLoss {
public:
    // In the order a message tells them.
    enum class Reason { Damaged, KindNotRead, TooLarge, OutOfMemory, ModuleChanged };

    // The reason of what decoding the picture raised.
    static Reason Of(const std::exception_ptr& error);
};
