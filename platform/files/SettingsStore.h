#pragma once
// The per-user settings store: INI files below $XDG_CONFIG_HOME (default ~/.config),
// one file per application name, addressed by section and key.
#include <optional>
#include <string>

class SettingsStore {
public:
    explicit SettingsStore(std::string applicationName);

    // The stored text, or nothing when the key (or the whole store) is missing or unreadable.
    std::optional<std::string> Read(const std::string& section, const std::string& key) const;
    // Stores the text; false when the store could not be written.
    bool Write(const std::string& section, const std::string& key, const std::string& value) const;

    // The INI file of this application.
    std::string FilePath() const;

private:
    std::string applicationName_;
};
