#include "platform/FontFace.h"

#include <array>
#include <string_view>

namespace {

struct Substitute {
    std::string_view windowsName;
    const char* family;
    QFont::Stretch stretch;
};

// Liberation Sans, Serif and Mono keep the widths of Arial, Times New Roman and Courier
// New. The narrow face is not in fonts-liberation2, so Arial Narrow is the sans face
// condensed.
constexpr std::array<Substitute, 4> kSubstitutes = {{
    {"arial", "Liberation Sans", QFont::Unstretched},
    {"arial narrow", "Liberation Sans", QFont::Condensed},
    {"courier new", "Liberation Mono", QFont::Unstretched},
    {"ms sans serif", "Liberation Sans", QFont::Unstretched},
}};

} // namespace

QFont FontFace::Make(const std::string& name, double pointSize, bool bold)
{
    QFont font(QString::fromStdString(name));
    const QString folded = QString::fromStdString(name).trimmed().toLower();
    for (const Substitute& substitute : kSubstitutes) {
        if (folded == QLatin1String(substitute.windowsName.data(), static_cast<qsizetype>(substitute.windowsName.size()))) {
            font.setFamily(QString::fromLatin1(substitute.family));
            font.setStretch(substitute.stretch);
        }
    }
    if (pointSize > 0) {
        font.setPointSizeF(pointSize);
    }
    font.setBold(bold);
    return font;
}
