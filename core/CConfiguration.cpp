/*
 * Opens a fresh settings store for each read or write, so no state is held between calls beyond
 * the application name; GetNumber parses the text that GetValue returns.
 */
#include "core/CConfiguration.h"

#include "platform/files/SettingsStore.h"

#include <charconv>

CConfiguration::CConfiguration(std::string applicationName) : applicationName_(std::move(applicationName))
{
}

std::string CConfiguration::GetValue(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const
{
    return SettingsStore(applicationName_).Read(section, key).value_or(defaultValue);
}

int CConfiguration::GetNumber(const std::string& section, const std::string& key, int defaultValue) const
{
    const std::string text = GetValue(section, key, "");
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Only a whole base-10 text counts: "-7" gives -7, while " 5", "12a" or a value outside the
    // range of int gives the default.
    return (text.empty() || error != std::errc() || stop != end) ? defaultValue : value;
}

void CConfiguration::SetValue(const std::string& section, const std::string& key, const std::string& value) const
{
    SettingsStore(applicationName_).Write(section, key, value);
}
