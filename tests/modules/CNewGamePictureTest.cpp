// The picture a module shows in the New Game list: read once, and told as a token picture is
// told when it cannot be shown, so that the module is listed without it but not without a
// word.
#include "PackedFileBuilder.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include "core/CZlib.h"
#include "modules/CNewGamePicture.h"
#include "modules/CResFileMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(CNewGamePictureTest, APictureThatCannotBeShownIsToldOnceWithWhy)
{
    const std::string bitmap = TestPictures::Bytes("BMP", 40, 30);
    const TempDir folder;
    folder.WriteFile("game.qxm", PackedFileBuilder::Module({{"cut.bmp", bitmap.substr(0, bitmap.size() - 100)},
                                                            {"huge.gif", TestPictures::Gif(8192, 8192, 0)},
                                                            {"whole.bmp", bitmap}}));
    CResFileMgr file("game.qxm", folder.Path(), std::make_shared<CZlib>());
    const struct {
        const char* member;
        bool shown;
        std::vector<std::pair<std::string, PictureLoss::Reason>> told;
    } rows[] = {
        {"whole.bmp", true, {}},
        {"huge.gif", false, {{"huge.gif", PictureLoss::Reason::TooLarge}}},
        {"cut.bmp", false, {{"cut.bmp", PictureLoss::Reason::Damaged}}},
        {"missing.bmp", false, {{"missing.bmp", PictureLoss::Reason::Damaged}}},
        {"", false, {}}, // no picture named: nothing to tell
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member);
        std::vector<std::pair<std::string, PictureLoss::Reason>> told;
        const auto report = [&told](const std::string& member, PictureLoss::Reason reason) {
            told.emplace_back(member, reason);
        };
        const CNewGamePicture picture;
        for (int display = 0; display < 2; ++display) {
            EXPECT_EQ(picture.Get(&file, row.member, report)->Width() > 0, row.shown);
        }
        EXPECT_EQ(told, row.told);
    }
}
