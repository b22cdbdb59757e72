/*
 * Runs a private Xvfb screen and the X tools against it. The constructor starts the server and
 * learns its display number, every tool run gets an environment pointing at that display only, and
 * screenshots come back as xwd dumps that ReadXwd turns into images.
 */
#include "support/VirtualScreen.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kToolTimeout = 60000;

// A screenshot in the form xwd writes of a 24-bit TrueColor screen: a header of 32-bit
// fields, most significant byte first, a colour table and the rows of pixels.
QImage ReadXwd(const QByteArray& bytes)
{
    // Reads header field number index as four bytes, most significant first.
    const auto field = [&bytes](int index) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[index * 4 + i]);
        }
        return value;
    };
    // The header fields read reach byte 79, so anything shorter is refused.
    if (bytes.size() < 100) {
        return {};
    }
    const std::uint32_t headerSize = field(0);
    const std::uint32_t width = field(4);
    const std::uint32_t height = field(5);
    const bool msbFirst = field(7) != 0;
    const std::uint32_t bytesPerPixel = field(11) / 8;
    const std::uint32_t bytesPerLine = field(12);
    const bool rgbMasks = field(14) == 0xFF0000 && field(15) == 0xFF00 && field(16) == 0xFF;
    // Pixel rows begin after the header and the colour table, whose entries take 12 bytes each.
    const std::size_t pixels = std::size_t{headerSize} + std::size_t{field(19)} * 12;
    // Only 3- or 4-byte pixels with red, green and blue masks are read, and the data must hold
    // every declared row.
    if (!rgbMasks || bytesPerPixel < 3 || bytesPerPixel > 4 || width == 0 || width > 16384 || height > 16384 ||
        static_cast<std::size_t>(bytes.size()) < pixels + std::size_t{height} * bytesPerLine) {
        return {};
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(bytes.constData()) + pixels + y * bytesPerLine;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* pixel = row + x * bytesPerPixel;
            std::uint32_t value = 0;
            for (std::uint32_t i = 0; i < bytesPerPixel; ++i) {
                // Assembles the value most significant byte first; for a 4-byte pixel 10 20 30 00
                // that is not msbFirst, the bytes are reversed into 0x00302010, red 0x30.
                value = value << 8 | pixel[msbFirst ? i : bytesPerPixel - 1 - i];
            }
            // Forces full alpha, since the dump carries none.
            target[x] = value | 0xFF000000u;
        }
    }
    return image;
}

} // namespace

VirtualScreen::VirtualScreen(int width, int height)
{
    // The server writes the number of the display it took once it accepts connections;
    // -noreset keeps the pointer where it is while no program is connected.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Display 0 is not asked for; the server writes the number it chose to its standard output.
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", QStringLiteral("%1x%2x24").arg(width).arg(height),
                           "-nolisten", "tcp", "-noreset"});
    QByteArray number;
    // Stops at the newline or when nothing more comes within the timeout; display_ then stays
    // empty.
    while (!number.endsWith('\n') && server_.waitForReadyRead(kToolTimeout)) {
        number += server_.readAllStandardOutput();
    }
    if (number.endsWith('\n')) {
        display_ = ":" + QString::fromLatin1(number.trimmed());
    }
}

VirtualScreen::~VirtualScreen()
{
    server_.terminate();
    // A server that ignores terminate within the timeout is killed.
    if (!server_.waitForFinished(kToolTimeout)) {
        server_.kill();
        server_.waitForFinished();
    }
}

QProcessEnvironment VirtualScreen::Environment(QProcessEnvironment base) const
{
    // Drops anything that could lead a tool to another display or its authority file.
    base.remove("WAYLAND_DISPLAY");
    base.remove("XAUTHORITY");
    base.insert("DISPLAY", display_);
    return base;
}

std::optional<QString> VirtualScreen::Xdotool(const QStringList& arguments) const
{
    const auto printed = Run("xdotool", arguments);
    return printed ? std::optional(QString::fromLocal8Bit(*printed)) : std::nullopt;
}

QImage VirtualScreen::Shot() const
{
    // A failed run gives empty bytes, which ReadXwd rejects as too short, so the result is a null
    // image.
    return ReadXwd(Run("xwd", {"-root", "-silent"}).value_or(QByteArray()));
}

QImage VirtualScreen::Shot(const QString& window) const
{
    return ReadXwd(Run("xwd", {"-id", window, "-silent"}).value_or(QByteArray()));
}

std::optional<QByteArray> VirtualScreen::Run(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
    process.start(tool, arguments);
    // A timeout, a crash or a nonzero exit all count as failure; only standard output is returned.
    if (!process.waitForFinished(kToolTimeout) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}
