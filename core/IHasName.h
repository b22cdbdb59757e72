#pragma once
// An object that a list can be searched in and sorted by its name.
#include "core/CVector.h"
#include "platform/text/TextCodec.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class IHasName {
public:
    virtual ~IHasName() = default;
    virtual std::string Name() const = 0;
};

// Position of the first item whose name equals the name exactly; 0 when none.
template <class T>
int SearchByName(const CVector<T>& list, const std::string& name)
{
    return list.IndexWhere([&name](const T& item) { return static_cast<const IHasName&>(item).Name() == name; });
}

// Sorts by name ignoring case as TextCodec compares; items of equal names keep their order.
template <class T>
void SortByName(CVector<T>& list)
{
    std::vector<std::shared_ptr<T>> items(list.begin(), list.end());
    std::stable_sort(items.begin(), items.end(), [](const std::shared_ptr<T>& left, const std::shared_ptr<T>& right) {
        return TextCodec::CompareIgnoringCase(static_cast<const IHasName&>(*left).Name(),
                                              static_cast<const IHasName&>(*right).Name()) < 0;
    });
    for (int i = 1; i <= list.Count(); ++i) {
        list.SetItem(i, std::move(items[static_cast<std::size_t>(i - 1)]));
    }
}
