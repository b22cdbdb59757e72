#pragma once
// The number of newer actions merged into a history entry since its last Reverse. It
// stops at the largest int instead of overflowing, however long a drag goes on.
#include <limits>
#include <utility>

class CChainCount {
public:
    void Add()
    {
        if (count_ < std::numeric_limits<int>::max()) {
            ++count_;
        }
    }
    int Value() const { return count_; }
    // The count, which starts again from 0: a Reverse takes that many changes back.
    int TakeAll() { return std::exchange(count_, 0); }

private:
    int count_ = 0;
};
