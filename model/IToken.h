#pragma once
// A kind of piece that the current game module offers: its values, its pictures, its click
// region and the gestures through which the user edits its units. The five token kinds
// implement it; the model stores a unit's token by its Index and Id.
#include "core/IHasUniqueId.h"

#include <cstdint>
#include <memory>
#include <string>

class CActionMgr;
class CUnit;
class IGameContext;

class IToken : public IHasUniqueId {
public:
    // Stores the token's values; a bound of exactly -1 stands for the default (left 0,
    // top 0, the image's width and height). The tokens of a category share its name, which
    // may be as long as a module's file allows.
    virtual void Constructor(const std::string& id, std::int16_t index, std::shared_ptr<const std::string> category,
                             const std::string& caption, const std::string& image, std::int32_t width,
                             std::int32_t height, std::int32_t boundLeft, std::int32_t boundTop,
                             std::int32_t boundWidth, std::int32_t boundHeight) = 0;
    // "CQuantityToken", "CEmptyToken", "CNumericToken", "CTextToken" or "CArrowToken".
    virtual std::string Class() const = 0;
    virtual std::string Id() const = 0;
    // The 1-based position in the module's token list.
    virtual std::int16_t Index() const = 0;
    virtual const std::string& Category() const = 0;
    // The name object that the tokens of the category share, by which categories are told
    // apart without comparing their names; nothing for a token of no category.
    virtual std::shared_ptr<const std::string> SharedCategory() const = 0;
    virtual std::string Caption() const = 0;
    virtual std::string PalletImage() const = 0;
    virtual std::string DragImage() const = 0;
    virtual std::string UnitImage() const = 0;
    // The label of a new unit in the module (the current one, or none).
    virtual std::string DefaultCaption(const IGameContext* module) const = 0;
    virtual std::string DefaultData() const = 0;
    virtual bool ShownInPallet() const = 0;
    // True when units of this token keep their ids in saved games and copied maps.
    virtual bool PersistId() const = 0;
    virtual std::string Custom() const = 0;
    virtual void SetCustom(const std::string& custom) = 0;

    // The gestures: each acts on the active map of the history's game and hands the edit it
    // makes to that history.
    virtual void HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit) = 0;
    // (x, y) is the new top-left of the dragged unit's picture.
    virtual void HandleMove(CActionMgr& history, std::int32_t x, std::int32_t y,
                            const std::shared_ptr<CUnit>& unit) = 0;
    virtual bool SupportsMoveOnto() const = 0;
    virtual void HandleMoveOnto(CActionMgr& history, const std::shared_ptr<CUnit>& srcUnit,
                                const std::shared_ptr<CUnit>& destUnit) = 0;
    // (x, y) is the top-left where the new unit's picture goes.
    virtual void HandleDrop(CActionMgr& history, std::int32_t x, std::int32_t y) = 0;

    virtual std::int32_t ImageWidth() const = 0;
    virtual std::int32_t ImageHeight() const = 0;
    virtual std::int32_t RegionLeft() const = 0;
    virtual std::int32_t RegionTop() const = 0;
    virtual std::int32_t RegionWidth() const = 0;
    virtual std::int32_t RegionHeight() const = 0;
    // UniqueId (of IHasUniqueId) gives the Id.
};
