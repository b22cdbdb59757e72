/*
 * Reads and writes the main window's placement through the configuration object. Restore turns the
 * stored texts into numbers and falls back to a centred default for anything unreadable. It then
 * pulls the rectangle onto the screen and asks the onScreen callback whether it still shows
 * anywhere. StoreNormal and StoreState write the values back as decimal text.
 */
#include "ui/CWindowPlacement.h"

#include "core/CConfiguration.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr const char* kSection = "mdiMain";

// The whole text as a whole number, or nothing.
std::optional<int> NumberOf(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so the end check rejects trailing text such as
    // "12px"; a value too large for int sets an error, and empty text gives nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

CWindowPlacement::CWindowPlacement(std::shared_ptr<CConfiguration> config, Twips::Rect screen, OnScreen onScreen)
    : config_(std::move(config)), screen_(screen), onScreen_(std::move(onScreen))
{
}

CWindowPlacement::Placement CWindowPlacement::Restore() const
{
    const Twips::Rect fallback = DefaultRect();
    const auto read = [&](const char* key, int defaultValue) {
        // Each default goes in as text, so a missing key reads back as the fallback number.
        return NumberOf(config_->GetValue(kSection, key, std::to_string(defaultValue)));
    };
    const auto left = read("Left", fallback.left);
    const auto top = read("Top", fallback.top);
    const auto width = read("Width", fallback.width);
    const auto height = read("Height", fallback.height);
    const auto state = read("State", static_cast<int>(FrameWindow::State::Maximised));

    Placement placement;
    placement.state =
        state && *state >= 0 && *state <= 2 ? static_cast<FrameWindow::State>(*state) : FrameWindow::State::Maximised;
    // A missing or non-numeric edge, or a size of zero or less, drops the whole stored rectangle,
    // but the state read above is still used.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0) {
        placement.rect = fallback;
        return placement;
    }
    placement.rect = Clamp({*left, *top, *width, *height});
    if (!onScreen_(placement.rect)) {
        placement.rect = fallback;
    }
    return placement;
}

void CWindowPlacement::StoreNormal(const Twips::Rect& rect) const
{
    config_->SetValue(kSection, "Left", std::to_string(rect.left));
    config_->SetValue(kSection, "Top", std::to_string(rect.top));
    config_->SetValue(kSection, "Width", std::to_string(rect.width));
    config_->SetValue(kSection, "Height", std::to_string(rect.height));
    StoreState(FrameWindow::State::Normal);
}

void CWindowPlacement::StoreState(FrameWindow::State state) const
{
    config_->SetValue(kSection, "State", std::to_string(static_cast<int>(state)));
}

Twips::Rect CWindowPlacement::DefaultRect() const
{
    const int width = Twips::FromPixels(800);
    const int height = Twips::FromPixels(600);
    return {(screen_.width - width) / 2, (screen_.height - height) / 2, width, height};
}

Twips::Rect CWindowPlacement::Clamp(Twips::Rect rect) const
{
    // The sum is taken in 64 bits so a large top plus height cannot overflow. With a screen height
    // of 9000, top 8000 and height 3000 give top 6000. A height of 12000 cannot fit, so the window
    // starts at 0 with half the screen's height, 4500.
    if (std::int64_t{rect.top} + rect.height > screen_.height) {
        rect.top = screen_.height - rect.height;
        if (rect.top < 0) {
            rect.top = 0;
            rect.height = screen_.height / 2;
        }
    }
    if (std::int64_t{rect.left} + rect.width > screen_.width) {
        rect.left = screen_.width - rect.width;
        if (rect.left < 0) {
            rect.left = 0;
            rect.width = screen_.width / 2;
        }
    }
    return rect;
}
