#pragma once
// An object that a list can be searched in by its id (compared exactly, with case).
#include "core/CVector.h"

#include <string>

class IHasUniqueId {
public:
    virtual ~IHasUniqueId() = default;
    virtual std::string UniqueId() const = 0;
};

// Position of the first item whose id equals the id exactly; 0 when none.
template <class T>
int SearchById(const CVector<T>& list, const std::string& id)
{
    if constexpr (HasFixedId<T>) {
        // The list's own index finds the item; only its position takes a pass, without
        // comparing ids.
        const auto found = list.FindById(id);
        return found ? list.IndexOf(found) : 0;
    } else {
        return list.IndexWhere(
            [&id](const T& item) { return static_cast<const IHasUniqueId&>(item).UniqueId() == id; });
    }
}
