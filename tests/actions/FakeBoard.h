#pragma once
// The board as the actions reach it through the window holder: a map size and an update
// lock whose every new value is written down, so that a test sees how often the board would
// have been rebuilt.
#include "core/FBoardMdc.h"
#include "platform/geometry/Twips.h"

#include <cstdint>
#include <vector>

class FakeBoard final : public FBoardMdc {
public:
    void Load() override {}
    void Show() override {}
    void Hide() override {}
    void Unload() override {}
    float Height() const override { return static_cast<float>(Twips::FromPixels(height)); }
    float Width() const override { return static_cast<float>(Twips::FromPixels(width)); }
    int UpdateLock() const override { return lock; }
    void SetUpdateLock(int value) override
    {
        lock = value;
        lockValues.push_back(value);
    }
    void PaintToPbox(PictureBox&) override {}

    // The map's size in pixels.
    std::int32_t width = 800;
    std::int32_t height = 600;
    int lock = 0;
    std::vector<int> lockValues;
};
