#pragma once
// The titles of the windows that secondary_windows shows, by which the test finds them.
namespace SecondaryWindows {

inline constexpr const char* kMain = "Main";
inline constexpr const char* kDialog = "New Game";
inline constexpr const char* kToolWindow = "Map Text";
inline constexpr const char* kMessageBox = "Message";
inline constexpr const char* kFileDialog = "Open Game";

} // namespace SecondaryWindows
