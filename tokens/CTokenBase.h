#pragma once
// What the five token kinds share: the values a module gives a token when it builds it, the
// click region, the custom text, and the gestures that most kinds answer alike (a drop
// places a unit, a move moves it and clears its moved mark, a drop onto another unit is an
// ordinary move). Each kind names itself, its new units' caption and data, and its
// right-click menu.
#include "model/IToken.h"

#include <cstdint>
#include <memory>
#include <string>

class CTokenBase : public IToken {
public:
    // A bound of exactly -1 stands for the default: left 0, top 0, the image's width and
    // height. Any other bound is kept as given.
    void Constructor(const std::string& id, std::int16_t index, std::shared_ptr<const std::string> category,
                     const std::string& caption, const std::string& image, std::int32_t width, std::int32_t height,
                     std::int32_t boundLeft, std::int32_t boundTop, std::int32_t boundWidth,
                     std::int32_t boundHeight) override;

    std::string Id() const override { return id_; }
    std::int16_t Index() const override { return index_; }
    const std::string& Category() const override;
    std::shared_ptr<const std::string> SharedCategory() const override { return category_; }
    std::string Caption() const override { return caption_; }
    std::string PalletImage() const override { return image_; }
    std::string DragImage() const override { return image_; }
    std::string UnitImage() const override { return image_; }
    bool ShownInPallet() const override { return true; }
    bool PersistId() const override { return false; }
    std::string Custom() const override { return custom_; }
    void SetCustom(const std::string& custom) override { custom_ = custom; }

    // The place step: a new unit of this token at (x, y) on the active map.
    void HandleDrop(CActionMgr& history, std::int32_t x, std::int32_t y) override;
    // The move step: the unit to (x, y), its moved mark cleared.
    void HandleMove(CActionMgr& history, std::int32_t x, std::int32_t y, const std::shared_ptr<CUnit>& unit) override;
    bool SupportsMoveOnto() const override { return false; }
    void HandleMoveOnto(CActionMgr&, const std::shared_ptr<CUnit>&, const std::shared_ptr<CUnit>&) override {}

    std::int32_t ImageWidth() const override { return width_; }
    std::int32_t ImageHeight() const override { return height_; }
    std::int32_t RegionLeft() const override { return regionLeft_; }
    std::int32_t RegionTop() const override { return regionTop_; }
    std::int32_t RegionWidth() const override { return regionWidth_; }
    std::int32_t RegionHeight() const override { return regionHeight_; }
    std::string UniqueId() const override { return id_; }

private:
    std::string id_;
    std::int16_t index_ = 0;
    std::shared_ptr<const std::string> category_;
    std::string caption_;
    std::string image_;
    std::string custom_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t regionTop_ = 0;
    std::int32_t regionLeft_ = 0;
    std::int32_t regionWidth_ = 0;
    std::int32_t regionHeight_ = 0;
};
