#pragma once
// A straight arrow drawn on a map from a tail point to a head point in one colour (red in
// the low byte). It writes and reads its own record, id included.
#include "core/IHasUniqueId.h"

#include <cstdint>
#include <string>

class CInputStream;
class COutputStream;

class CArrow final : public IHasUniqueId {
public:
    void Constructor(const std::string& id) { id_ = id; }

    const std::string& Id() const { return id_; }
    std::int32_t HeadX() const { return headX_; }
    void SetHeadX(std::int32_t value) { headX_ = value; }
    std::int32_t HeadY() const { return headY_; }
    void SetHeadY(std::int32_t value) { headY_ = value; }
    std::int32_t TailX() const { return tailX_; }
    void SetTailX(std::int32_t value) { tailX_ = value; }
    std::int32_t TailY() const { return tailY_; }
    void SetTailY(std::int32_t value) { tailY_ = value; }
    std::int32_t Color() const { return color_; }
    void SetColor(std::int32_t value) { color_ = value; }

    // Writes the arrow record, version 1.
    void SaveTo(COutputStream& stream) const;
    // The bytes SaveTo writes.
    std::int64_t RecordLength() const;
    // Reads an arrow record of version 1, id included. A malformed record raises a
    // RuntimeError.
    void RestoreFrom(CInputStream& stream);

    std::string UniqueId() const override { return id_; }

private:
    std::string id_;
    std::int32_t headX_ = 0;
    std::int32_t headY_ = 0;
    std::int32_t tailX_ = 0;
    std::int32_t tailY_ = 0;
    std::int32_t color_ = 0;
};
