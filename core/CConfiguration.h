#pragma once
// Per-user settings addressed by application name, section and key. Every value is text;
// nothing here raises: a missing or unreadable value gives the caller's default.
#include <string>

class CConfiguration {
public:
    explicit CConfiguration(std::string applicationName);

    std::string GetValue(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // A whole number; the default when the value is missing or is not a number.
    int GetNumber(const std::string& section, const std::string& key, int defaultValue) const;
    // Stores the value; a failure to store keeps the old value and is not reported.
    void SetValue(const std::string& section, const std::string& key, const std::string& value) const;

private:
    std::string applicationName_;
};
