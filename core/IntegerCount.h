#pragma once
// Records store their counts as Integers: a list longer than an Integer can count is
// refused with an overflow error rather than written with a count that wraps.
#include <cstdint>
#include <string>
#include <string_view>

// The count as an Integer; raises RuntimeError Overflow from the source, naming what is
// counted ("units in one map"), when it does not fit.
std::int16_t IntegerCount(std::int64_t count, const std::string& source, std::string_view what);
