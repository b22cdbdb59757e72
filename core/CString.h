#pragma once
// One text as a named object, so that plain names sort with the name utilities.
#include "core/IHasName.h"

class CString final : public IHasName {
public:
    CString() = default;
    explicit CString(std::string value) : Value(std::move(value)) {}

    std::string Name() const override { return Value; }

    std::string Value;
};
