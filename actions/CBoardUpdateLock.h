#pragma once
// Holds the board's update lock one step higher for as long as it lives, so that a run of
// changes redraws the board once at its end, and an error in between never leaves the
// board frozen. Without a board it does nothing.
#include <memory>

class FBoardMdc;

class CBoardUpdateLock {
public:
    explicit CBoardUpdateLock(std::shared_ptr<FBoardMdc> board);
    // Lowers the lock when Release has not; an error of the redraw is dropped here.
    ~CBoardUpdateLock();
    CBoardUpdateLock(const CBoardUpdateLock&) = delete;
    CBoardUpdateLock& operator=(const CBoardUpdateLock&) = delete;

    // Lowers the lock now, so that an error of the redraw reaches the caller.
    void Release();

private:
    std::shared_ptr<FBoardMdc> board_;
};
