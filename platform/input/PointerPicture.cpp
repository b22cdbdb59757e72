/*
 * Builds cursors from pictures compiled in as ":/cursor/<number>" resources, each with a hot spot
 * from a fixed table; only numbers in the table are served.
 */
#include "platform/input/PointerPicture.h"

#include "platform/files/Resources.h"
#include "platform/runtime/RuntimeError.h"

#include <QPixmap>

#include <array>
#include <string>

namespace {

struct HotSpot {
    int number;
    int x;
    int y;
};

constexpr std::array<HotSpot, 4> kHotSpots = {{{101, 7, 7}, {104, 16, 14}, {105, 15, 15}, {106, 15, 16}}};

} // namespace

QCursor PointerPicture::Cursor(int number)
{
    // Registers the resources once, so the path resolves even on the first call.
    InitializeResources();
    for (const HotSpot& spot : kHotSpots) {
        if (spot.number == number) {
            return QCursor(QPixmap(QStringLiteral(":/cursor/%1").arg(number)), spot.x, spot.y);
        }
    }
    // Any number outside the table raises ResourceNotFound.
    throw RuntimeError(Errors::ResourceNotFound, "PointerPicture.Cursor", std::to_string(number));
}
