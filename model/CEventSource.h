#pragma once
// The object that caused a change, which a broadcast skips. It is kept as the object's own
// identity, so that the object is recognised whichever of its contracts it was passed
// through. An empty source skips nobody.
#include <cstddef>
#include <memory>
#include <type_traits>

class CEventSource {
public:
    CEventSource() = default;
    CEventSource(std::nullptr_t) {}
    // clang-format off
    template <class T>
        requires std::is_polymorphic_v<T>
    CEventSource(const T* object) : identity_(object ? dynamic_cast<const void*>(object) : nullptr)
    {
    }
    template <class T>
        requires std::is_polymorphic_v<T>
    CEventSource(const std::shared_ptr<T>& object) : CEventSource(object.get())
    {
    }

    // True when the object is the source itself.
    template <class T>
    bool Is(const T* object) const
    {
        return identity_ != nullptr && object != nullptr && dynamic_cast<const void*>(object) == identity_;
    }

private:
    const void* identity_ = nullptr;
};
// clang-format on
