/*
 * Stores the values a module gives each token, fills any defaulted click-region bound, and answers
 * a drop or a move by handing one step to the history.
 */
#include "tokens/CTokenBase.h"

#include "model/CUnit.h"
#include "tokens/CTokenSteps.h"

namespace {

constexpr std::int32_t kDefaultBound = -1;

std::int32_t BoundOr(std::int32_t bound, std::int32_t fallback)
{
    return bound == kDefaultBound ? fallback : bound;
}

} // namespace

void CTokenBase::Constructor(const std::string& id, std::int16_t index, std::shared_ptr<const std::string> category,
                             const std::string& caption, const std::string& image, std::int32_t width,
                             std::int32_t height, std::int32_t boundLeft, std::int32_t boundTop,
                             std::int32_t boundWidth, std::int32_t boundHeight)
{
    id_ = id;
    index_ = index;
    category_ = std::move(category);
    caption_ = caption;
    image_ = image;
    width_ = width;
    height_ = height;
    regionLeft_ = BoundOr(boundLeft, 0);
    regionTop_ = BoundOr(boundTop, 0);
    // For example, a 40 by 30 image with all four bounds at -1 gets the region 0, 0, 40, 30.
    regionWidth_ = BoundOr(boundWidth, width);
    regionHeight_ = BoundOr(boundHeight, height);
}

void CTokenBase::HandleDrop(CActionMgr& history, std::int32_t x, std::int32_t y)
{
    CTokenSteps(history).Place(*this, x, y);
}

void CTokenBase::HandleMove(CActionMgr& history, std::int32_t x, std::int32_t y, const std::shared_ptr<CUnit>& unit)
{
    // Passing false makes an ordinary move clear the moved mark.
    CTokenSteps(history).Move(*unit, x, y, false);
}

const std::string& CTokenBase::Category() const
{
    // The static empty string lets a token without a category still return a reference that
    // outlives the call.
    static const std::string none;
    return category_ ? *category_ : none;
}
