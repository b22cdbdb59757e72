#pragma once
// An object that a list can be searched in by its id (compared exactly, with case).
#include <string>

class IHasUniqueId {
public:
    virtual ~IHasUniqueId() = default;
    virtual std::string UniqueId() const = 0;
};
