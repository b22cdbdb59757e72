/*
 * Tests for Picture loading and decoding. Pictures are written into a temporary folder and loaded
 * by their content, and their sizes are checked in pixels and in himetric units. Inputs that must
 * be refused are expected to throw a RuntimeError with a given number. DecodeError runs each
 * refused input through both FromBytes and Load of a written file, and requires the two numbers to
 * agree. LoadError turns a thrown RuntimeError into its number, or 0 when loading succeeds. Bytes
 * builds binary strings value by value so headers can be written byte by byte.
 */
#include "platform/pictures/Picture.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

// The description is written only when a pointer is given and an error was actually thrown, so on
// success the caller's string keeps whatever it held before.
int LoadError(const std::string& path, std::string* description = nullptr)
{
    try {
        Picture::Load(path);
    } catch (const RuntimeError& error) {
        if (description != nullptr) {
            *description = error.Description();
        }
        return error.Number();
    }
    return 0;
}

// The error of the bytes as a file, which decoding them from memory must give as well.
int DecodeError(const TempDir& folder, const std::string& name, const std::string& bytes,
                std::string* description = nullptr)
{
    // Stays 0 when FromBytes succeeds, so a memory decode that succeeds matches a file load that
    // also returns 0.
    int fromMemory = 0;
    try {
        Picture::FromBytes(std::as_bytes(std::span(bytes)), name);
    } catch (const RuntimeError& error) {
        fromMemory = error.Number();
    }
    // The returned number and the description both come from the file load, not from the memory
    // decode.
    const int fromFile = LoadError(folder.WriteFile(name, bytes), description);
    EXPECT_EQ(fromMemory, fromFile) << name;
    return fromFile;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values) {
        // Each value is narrowed to char, so values above 127, such as 0xD7, are stored as that
        // byte.
        bytes += static_cast<char>(value);
    }
    return bytes;
}

} // namespace

// Extracted members all end in ".tmp": the kind must come from the content.
TEST(PictureTest, LoadsEachKindByContentWhateverTheName)
{
    TempDir folder;
    for (const char* format : {"BMP", "JPEG", "GIF", "ICO"}) {
        const std::string bytes = TestPictures::Bytes(format, 32, 24);
        const std::string path = folder.WriteFile(std::string(format) + ".tmp", bytes);
        const auto picture = Picture::Load(path);
        ASSERT_NE(picture, nullptr) << format;
        EXPECT_EQ(picture->Width(), 32) << format;
        EXPECT_EQ(picture->Height(), 24) << format;
        EXPECT_EQ(picture->HimetricWidth(), 847) << format;  // 32 x 2540 / 96 = 846.67
        EXPECT_EQ(picture->HimetricHeight(), 635) << format; // exactly 635
        // Decoding the same bytes from memory, named only by the format, must give an image equal
        // to the one loaded from the file.
        EXPECT_EQ(Picture::FromBytes(std::as_bytes(std::span(bytes)), format)->Image(), picture->Image()) << format;
    }
}

TEST(PictureTest, HimetricIsPixelsAt96DotsPerInchRounded)
{
    // Rounded to nearest: 100 x 2540 / 96 = 2645.83 gives 2646, and 1 pixel gives 26.46, which
    // becomes 26.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 26}, {12, 318}, {96, 2540}, {100, 2646}, {800, 21167}};
    for (const auto& [pixels, himetric] : cases) {
        EXPECT_EQ(Picture::PixelsToHimetric(pixels), himetric) << pixels;
    }
}

TEST(PictureTest, HimetricLengthsComeBackAsTheScreenPixelsTheyWereMadeFrom)
{
    for (const int pixels : {0, 1, 24, 32, 40, 65, 488, 1000, 1600, 4096}) {
        // The round trip must return each listed size exactly, even though PixelsToHimetric
        // rounds: 1 pixel goes to 26 and must come back as 1.
        EXPECT_EQ(Picture::HimetricToPixels(Picture::PixelsToHimetric(pixels)), pixels) << pixels;
    }
}

TEST(PictureTest, RefusesFilesThatAreNoPictureOfTheFourKinds)
{
    TempDir folder;
    std::string metafileHead(64, '\0');
    metafileHead.replace(0, 4, Bytes({0xD7, 0xCD, 0xC6, 0x9A}));
    std::string enhancedHead(64, '\0');
    // A zero-filled head with four bytes set at the start and the text set at offset 40.
    enhancedHead.replace(0, 4, Bytes({1, 0, 0, 0}));
    enhancedHead.replace(40, 4, " EMF");
    const std::string plainHead = Bytes({1, 0, 9, 0, 0, 3}) + std::string(40, '\0');

    std::string description;
    EXPECT_EQ(DecodeError(folder, "placeable.tmp", metafileHead, &description), 481);
    // Only the placeable head's description is checked, and only for containing the word metafile.
    EXPECT_NE(description.find("metafile"), std::string::npos);
    EXPECT_EQ(DecodeError(folder, "enhanced.tmp", enhancedHead), 481);
    EXPECT_EQ(DecodeError(folder, "plain.tmp", plainHead), 481);
    EXPECT_EQ(DecodeError(folder, "text.tmp", "<module_def/>"), 481);
    EXPECT_EQ(DecodeError(folder, "empty.tmp", ""), 481);
    EXPECT_EQ(DecodeError(folder, "png.tmp", TestPictures::Bytes("PNG", 8, 8)), 481);
    const std::string bitmap = TestPictures::Bytes("BMP", 16, 16);
    // The first 40 bytes of a valid bitmap must still be refused, so a correct start alone does
    // not make a picture.
    EXPECT_EQ(DecodeError(folder, "cut.tmp", bitmap.substr(0, 40)), 481);
    EXPECT_EQ(LoadError(folder.Path() + "absent.bmp"), 53);
    EXPECT_EQ(LoadError(folder.Path()), 75); // a folder is no missing file: it is named for what it is
}

// The check of a start agrees with the decoder on every kind it takes and on every start
// it refuses.
TEST(PictureTest, TheStartOfEachKindPassesTheCheckAndOtherStartsAreRefused)
{
    const auto checked = [](const std::string& bytes) {
        return ErrorOf([&] { Picture::RequirePictureStart(std::as_bytes(std::span(bytes)), "member"); });
    };
    for (const char* format : {"BMP", "JPEG", "ICO"}) {
        // Only the first kStartLength bytes are passed, so the check must decide on the start
        // alone; the GIF case below passes its full bytes instead.
        EXPECT_EQ(checked(TestPictures::Bytes(format, 32, 24).substr(0, Picture::kStartLength)), 0) << format;
    }
    EXPECT_EQ(checked(TestPictures::Bytes("GIF", 32, 24)), 0);
    std::string metafileHead(64, '\0');
    metafileHead.replace(0, 4, Bytes({0xD7, 0xCD, 0xC6, 0x9A}));
    for (const std::string& start :
         {metafileHead, Bytes({1, 0, 9, 0, 0, 3}) + std::string(40, '\0'), std::string("<module_def/>"), std::string(),
          TestPictures::Bytes("PNG", 8, 8).substr(0, 64), std::string("B"), Bytes({0, 0, 1, 0, 0, 0})}) {
        // The size is printed with a failure to tell which start was wrongly accepted.
        EXPECT_EQ(checked(start), 481) << start.size();
    }
}

TEST(PictureTest, RefusesAPictureWhoseClaimedSizeIsBeyondTheAllocationLimit)
{
    // Writes value as a count of bytes, least significant first, as the bitmap header fields are
    // laid out.
    const auto little = [](std::uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i) {
            text += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return text;
    };
    // A bitmap header claiming 20000 x 20000 pixels at 32 bits (1.6 GB) over a few bytes.
    // clang-format off
    const std::string header = "BM" + little(70, 4) + little(0, 4) + little(54, 4) +
                               little(40, 4) + little(20000, 4) + little(20000, 4) + little(1, 2) + little(32, 2) +
                               little(0, 4) + little(0, 4) + little(2835, 4) + little(2835, 4) +
                               little(0, 4) + little(0, 4) + std::string(16, '\x7F');
    // clang-format on
    TempDir folder;
    std::string description;
    // The claimed size alone must cause refusal, with the same number from memory and from file.
    EXPECT_EQ(DecodeError(folder, "huge.tmp", header, &description), 481);
}

TEST(PictureTest, ProgramBitmapResourceIsThe80By50PictureOfUserModules)
{
    const auto picture = Picture::FromResource(101);
    EXPECT_EQ(picture->Width(), 80);
    EXPECT_EQ(picture->Height(), 50);
    // An unknown resource number throws, and ErrorOf yields that error's number.
    EXPECT_EQ(ErrorOf([] { Picture::FromResource(999); }), 326);
}
