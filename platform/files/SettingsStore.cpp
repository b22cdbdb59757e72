/*
 * Keeps settings in an INI file through QSettings, opened anew on each call at the path FilePath
 * builds, so each read sees what the last write synced. Keys are joined as "section/key", which
 * QSettings stores as the key under [section].
 */
#include "platform/files/SettingsStore.h"

#include <QSettings>
#include <QString>

#include <cstdlib>

namespace {

std::string ConfigHome()
{
    // Only an absolute XDG_CONFIG_HOME is used. A relative or empty one falls back to
    // $HOME/.config, and with no HOME the folder becomes "/.config".
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

QString KeyOf(const std::string& section, const std::string& key)
{
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

} // namespace

SettingsStore::SettingsStore(std::string applicationName) : applicationName_(std::move(applicationName))
{
}

std::string SettingsStore::FilePath() const
{
    return ConfigHome() + "/" + applicationName_ + ".ini";
}

std::optional<std::string> SettingsStore::Read(const std::string& section, const std::string& key) const
{
    const QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
    // An unreadable or malformed file gives nothing for every key.
    if (settings.status() != QSettings::NoError) {
        return std::nullopt;
    }
    const QVariant value = settings.value(KeyOf(section, key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

bool SettingsStore::Write(const std::string& section, const std::string& key, const std::string& value) const
{
    QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
    settings.setValue(KeyOf(section, key), QString::fromStdString(value));
    // Writing now, rather than at destruction, lets the status below report a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
