// The built korvel in a real window under Xvfb: New Game, one piece placed by a real mouse
// drag, Save Game, Exit, and korvel again with the saved file on its command line. The
// session itself is play.sh, driven with xdotool; this test prepares the program folder and
// the settings, and checks the saved file and a screenshot of the board.
#include "support/TempDir.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A screenshot that xwd wrote of a TrueColor screen, as an image.
QImage ReadXwd(const std::string& path)
{
    const std::string bytes = TempDir::ReadFile(path);
    const auto field = [&bytes](std::size_t index) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes.at(index * 4 + i));
        }
        return value;
    };
    const std::uint32_t headerSize = field(0);
    const std::uint32_t width = field(4);
    const std::uint32_t height = field(5);
    const bool msbFirst = field(7) != 0;
    const std::uint32_t bytesPerPixel = field(11) / 8;
    const std::uint32_t bytesPerLine = field(12);
    const std::uint32_t colours = field(19);
    const std::size_t pixels = headerSize + colours * 12;
    if (bytesPerPixel < 3 || bytesPerPixel > 4 || bytes.size() < pixels + std::size_t{height} * bytesPerLine) {
        return {};
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = pixels + std::size_t{y} * bytesPerLine + std::size_t{x} * bytesPerPixel;
            std::uint32_t value = 0;
            for (std::uint32_t i = 0; i < bytesPerPixel; ++i) {
                const auto byte = static_cast<unsigned char>(bytes[at + (msbFirst ? i : bytesPerPixel - 1 - i)]);
                value = value << 8 | byte;
            }
            image.setPixel(static_cast<int>(x), static_cast<int>(y), value | 0xFF000000u);
        }
    }
    return image;
}

// The share of pixels whose colour differs by more than a little in any channel.
double DifferingShare(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size()) {
        return 1.0;
    }
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(e)) > 32 || std::abs(qGreen(a) - qGreen(e)) > 32 ||
                std::abs(qBlue(a) - qBlue(e)) > 32) {
                ++differing;
            }
        }
    }
    return static_cast<double>(differing) / (actual.width() * actual.height());
}

TEST(EndToEnd, NewGamePlaceAPieceSaveQuitAndOpenTheSavedFileFromTheCommandLine)
{
    const TempDir home;
    const TempDir config;
    const TempDir out;
    std::filesystem::copy(KORVEL_MODULES, home.Path() + "modules");
    // A normal window at the screen's top left corner: the script's mouse positions rely on it.
    config.WriteFile("Zentavo.ini", "[mdiMain]\nLeft=0\nTop=0\nWidth=12000\nHeight=9000\nState=0\n");

    QProcess session;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("KORVEL_HOME", QString::fromStdString(home.Path()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.Path()));
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start("xvfb-run", {"-a", "-s", "-screen 0 1024x768x24", PLAY_SCRIPT, KORVEL_PATH,
                               QString::fromStdString(out.Path())});
    ASSERT_TRUE(session.waitForFinished(180000)) << "the session did not end";
    ASSERT_EQ(session.exitCode(), 0) << session.readAll().toStdString();
    // The folder goes with the test, so a failure shows what each korvel said on its way out
    // (a sanitizer's report among it in the sanitized build).
    EXPECT_EQ(TempDir::ReadFile(out.Path() + "status"), "first 0\nsecond 0\n")
        << "first run:\n" << TempDir::ReadFile(out.Path() + "first.log")
        << "second run:\n" << TempDir::ReadFile(out.Path() + "second.log");

    // A game file of the Kessmire module, which older files name by its three letters.
    const std::string game = TempDir::ReadFile(out.Path() + "turn1.qxf");
    ASSERT_GE(game.size(), 12u);
    EXPECT_EQ(game.substr(0, 8), std::string("QX01\x03KSM", 8));

    // The reopened board around the piece: the map, the piece's picture and its label "x1".
    const QImage screen = ReadXwd(out.Path() + "reopened.xwd");
    ASSERT_FALSE(screen.isNull());
    const QImage board = screen.copy(300, 240, 220, 120);
    const std::string actualPath = std::filesystem::current_path() / "e2e-actual-board.png";
    board.save(QString::fromStdString(actualPath));
    const QImage expected(EXPECTED_BOARD);
    ASSERT_FALSE(expected.isNull());
    EXPECT_LT(DifferingShare(board, expected.convertToFormat(QImage::Format_RGB32)), 0.02)
        << "the board differs from " << EXPECTED_BOARD << "; see " << actualPath;
}

TEST(EndToEnd, WithoutADisplayTheProgramSaysSoAndEndsWithAFailure)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(name);
    }
    program.setProcessEnvironment(environment);
    program.start(KORVEL_PATH, {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit); // no abort, no core dump
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_NE(program.readAllStandardError().toStdString().find("korvel: no display could be reached"),
              std::string::npos);
}

} // namespace
