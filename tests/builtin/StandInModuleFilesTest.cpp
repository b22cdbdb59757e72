// The module files that the build makes for the seven built-in modules: each holds every
// picture its table names, in the format the member's name says, at the size the module
// uses, so that every module can be activated in a fresh build.
#include "BuiltInClasses.h"

#include "core/CZlib.h"
#include "modules/CResFileMgr.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// The first bytes of a file of each picture format.
std::string SignatureOf(const std::string& member)
{
    const std::string extension = std::filesystem::path(member).extension().string();
    // Any extension other than .gif or .jpg is checked as a bitmap, and the comparison is
    // case-sensitive, so ".GIF" also falls to the bitmap case.
    return extension == ".gif" ? "GIF89a" : extension == ".jpg" ? "\xFF\xD8\xFF" : "BM";
}

class StandInModuleFilesTest : public testing::Test {
protected:
    std::unique_ptr<CResFileMgr> Open(const CBuiltInGameInfo& info)
    {
        return std::make_unique<CResFileMgr>(std::string(info.ModuleFile), KORVEL_STANDIN_MODULES_DIR "/",
                                             std::make_shared<CZlib>());
    }

    void ExpectPicture(CResFileMgr& module, std::string_view member, int width, int height)
    {
        SCOPED_TRACE(std::string(member));
        const std::string name(member);
        // A file named again within one module, as when several token rows share it, is checked
        // only at its first naming, with that naming's size.
        if (!checked_.insert(name).second) {
            return;
        }
        const std::string extracted = module.UnpackFile(name);
        // ASSERT_NE returns from this helper only, so the remaining pictures are still checked.
        ASSERT_NE(extracted, "");
        const std::string signature = SignatureOf(name);
        EXPECT_EQ(TempDir::ReadFile(module.CacheDir() + extracted).substr(0, signature.size()), signature);
        const auto picture = module.UnpackImage(name);
        // A width of 0 skips the size check; the module and map pictures are called this way.
        if (width > 0) {
            EXPECT_EQ(picture->Width(), width);
            EXPECT_EQ(picture->Height(), height);
        }
    }

    std::set<std::string> checked_;
};

TEST_F(StandInModuleFilesTest, EveryNamedPictureIsThereInItsFormatAndSize)
{
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        const CBuiltInGameInfo& info = builtIn.Info();
        const auto module = Open(info);
        // The set is emptied for each module, since the same member name in another module is a
        // different file.
        checked_.clear();
        ExpectPicture(*module, info.ModulePicture, 0, 0);
        ExpectPicture(*module, info.MapPicture, 0, 0);
        for (const CBuiltInTokenRow& row : info.Tokens) {
            ExpectPicture(*module, row.PalletFile, info.UnitWidth, info.UnitHeight);
            ExpectPicture(*module, row.DragFile, 32, 32);
            if (!row.UnitFile.empty()) {
                ExpectPicture(*module, row.UnitFile, info.UnitWidth, info.UnitHeight);
            }
        }
    }
}

TEST_F(StandInModuleFilesTest, ArrowPicturesShowTheMaskColourAroundTheArrow)
{
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        const CBuiltInGameInfo& info = builtIn.Info();
        const auto module = Open(info);
        // Red is read from the low byte and blue from bits 16 to 23, so 0x0000FF becomes qRgb(255,
        // 0, 0).
        const QRgb mask = qRgb(info.MaskColor & 0xFF, info.MaskColor >> 8 & 0xFF, info.MaskColor >> 16 & 0xFF);
        // The arrow is taken to be the last token row, and the ASSERT ends this test for a table
        // that ends otherwise.
        const auto& arrow = info.Tokens.back();
        ASSERT_EQ(arrow.Class, "CArrowToken");
        for (const std::string_view member : {arrow.PalletFile, arrow.DragFile, arrow.UnitFile}) {
            EXPECT_EQ(module->UnpackImage(std::string(member))->Image().pixel(0, 0), mask) << member;
        }
    }
}

} // namespace
