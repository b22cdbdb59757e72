#pragma once
#include <cstdint>

// A fixed-point amount with four decimals, stored as the value times 10000.
using Currency = std::int64_t;
