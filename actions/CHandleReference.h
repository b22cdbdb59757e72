#pragma once
// The handle reference that each of an arrow's two handle units keeps as its Data: the
// kind, "HEAD" or "TAIL", then the ids of the head handle, the tail handle and the arrow,
// 32 characters each. Either handle names the whole arrow. The text comes from game files,
// so it is read only when it has exactly that shape.
#include "core/CIdMaker.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CHandleReference {
public:
    static constexpr std::size_t kLength = 100;
    static constexpr const char* kHead = "HEAD";
    static constexpr const char* kTail = "TAIL";

    // The reference that a handle's Data holds; empty unless the text is 100 characters
    // beginning with "HEAD" or "TAIL".
    static std::optional<CHandleReference> Parse(const std::string& data);
    // The reference of a new arrow's handles.
    CHandleReference(const std::string& headId, const std::string& tailId, const std::string& arrowId);

    std::string_view HeadId() const { return std::string_view(ids_).substr(0, kIdLength); }
    std::string_view TailId() const { return std::string_view(ids_).substr(kIdLength, kIdLength); }
    std::string_view ArrowId() const { return std::string_view(ids_).substr(2 * kIdLength, kIdLength); }
    // The three ids after the kind, which both handles of an arrow share: two references
    // name the same arrow when they are equal.
    const std::string& Ids() const { return ids_; }
    // The Data of the arrow's head and tail handle.
    std::string HeadData() const { return kHead + ids_; }
    std::string TailData() const { return kTail + ids_; }
    // Whether the text is the Data of the arrow's head or tail handle.
    bool IsHeadData(std::string_view data) const { return IsDataOfKind(data, kHead); }
    bool IsTailData(std::string_view data) const { return IsDataOfKind(data, kTail); }

private:
    static constexpr std::size_t kKindLength = 4;
    static constexpr std::size_t kIdLength = CIdMaker::kIdLength;

    explicit CHandleReference(std::string ids) : ids_(std::move(ids)) {}
    bool IsDataOfKind(std::string_view data, std::string_view kind) const
    {
        return data.size() == kLength && data.starts_with(kind) && data.substr(kKindLength) == ids_;
    }

    std::string ids_;
};
