/*
 * Looks the name up in kFaces without regard to case and builds the font of the mapped face, or of
 * the name as given, at the point size and weight asked.
 */
#include "platform/text/WindowsFont.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFaces{{
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
}};

QString FaceOf(const std::string& name)
{
    for (const auto& [windows, here] : kFaces) {
        // Case-blind: "courier new" gives Liberation Mono.
        if (QString::fromStdString(name).compare(
                QString::fromUtf8(windows.data(), static_cast<qsizetype>(windows.size())), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(here.data(), static_cast<qsizetype>(here.size()));
        }
    }
    // A name in no entry passes unchanged.
    return QString::fromStdString(name);
}

} // namespace

QFont WindowsFont(const std::string& name, double points, bool bold)
{
    QFont font(FaceOf(name));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
