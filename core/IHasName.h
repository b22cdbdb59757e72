#pragma once
// An object that a list can be searched in and sorted by its name.
#include <string>

class IHasName {
public:
    virtual ~IHasName() = default;
    virtual std::string Name() const = 0;
};
