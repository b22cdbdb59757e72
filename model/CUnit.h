#pragma once
// One token placed on a map: its place, label, kind-specific data and moved mark. It
// writes and reads its own record; the record's layout depends on the token.
#include "core/IHasUniqueId.h"

#include <cstdint>
#include <memory>
#include <string>

class CInputStream;
class COutputStream;
class IToken;

class CUnit final : public IHasUniqueId {
public:
    void Constructor(const std::string& id, std::shared_ptr<IToken> token);

    const std::string& Id() const { return id_; }
    const std::shared_ptr<IToken>& Token() const { return token_; }
    std::int32_t x() const { return x_; }
    void SetX(std::int32_t x) { x_ = x; }
    std::int32_t y() const { return y_; }
    void SetY(std::int32_t y) { y_ = y; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    const std::string& Data() const { return data_; }
    void SetData(const std::string& data) { data_ = data; }
    bool HasMoved() const { return hasMoved_; }
    void SetHasMoved(bool hasMoved) { hasMoved_ = hasMoved; }

    // Writes the unit record, version 2.
    void SaveTo(COutputStream& stream) const;
    // The bytes SaveTo writes.
    std::int64_t RecordLength() const;
    // Reads a unit record of version 1 or 2; the token must be set first. A malformed
    // record raises a RuntimeError.
    void RestoreFrom(CInputStream& stream);

    std::string UniqueId() const override { return id_; }

private:
    std::string id_;
    std::shared_ptr<IToken> token_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::string caption_;
    std::string data_;
    bool hasMoved_ = false;
};
