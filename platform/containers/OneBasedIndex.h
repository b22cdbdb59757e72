#pragma once
// The element at a 1-based index of a list that the program numbers from 1, such as the
// tabs of a tab strip or the buttons of a toolbar; outside the list it raises error 380
// with the member as the source.
#include "platform/runtime/RuntimeError.h"

#include <string>

template <class Items>
auto& ElementAt(Items& items, int index, const std::string& source)
{
    if (index < 1 || static_cast<std::size_t>(index) > items.size()) {
        throw RuntimeError(Errors::InvalidPropertyValue, source, std::to_string(index));
    }
    return items[static_cast<std::size_t>(index - 1)];
}
