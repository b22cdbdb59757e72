#include "actions/CBoardUpdateLock.h"

#include "core/FBoardMdc.h"

#include <utility>

CBoardUpdateLock::CBoardUpdateLock(std::shared_ptr<FBoardMdc> board) : board_(std::move(board))
{
    if (board_) {
        board_->SetUpdateLock(board_->UpdateLock() + 1);
    }
}

CBoardUpdateLock::~CBoardUpdateLock()
{
    try {
        Release();
    } catch (...) {
        // Already unwinding from another error, or nobody left to tell: the lock is down.
    }
}

void CBoardUpdateLock::Release()
{
    // Taken first, so that a redraw that fails still counts as the lock lowered.
    if (const auto board = std::exchange(board_, nullptr)) {
        board->SetUpdateLock(board->UpdateLock() - 1);
    }
}
