/*
 * Builds a test module in memory: three tokens "T1" to "T3", each with a square picture of its own
 * hue put straight into the image list, plus the given map picture. When masked, the image list
 * treats magenta as transparent, and each picture is a coloured square inside a magenta frame.
 */
#include "ThreeTokenModule.h"

#include "core/CVector.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "tokens/CEmptyToken.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <string>

std::shared_ptr<TestContext> ThreeTokenModule(int pictureSize, bool masked, std::shared_ptr<Picture> map)
{
    // The mask colour and the frame fill are the same value, so the frame is exactly what the mask
    // removes.
    constexpr std::uint32_t kMagenta = 0xFF00FF;
    auto tokens = std::make_shared<CVector<IToken>>();
    auto images = std::make_shared<ImageList>();
    images->SetImageWidth(pictureSize);
    images->SetImageHeight(pictureSize);
    if (masked) {
        images->SetMaskColor(kMagenta);
        images->SetUseMaskColor(true);
    }
    const auto category = std::make_shared<const std::string>("Units");
    for (int t = 1; t <= 3; ++t) {
        auto token = std::make_shared<CEmptyToken>();
        const std::string id = "T" + std::to_string(t);
        token->Constructor(id, static_cast<std::int16_t>(t), category, id, id, pictureSize, pictureSize, -1, -1, -1,
                           -1);
        tokens->AddItem(token);
        QImage picture(pictureSize, pictureSize, QImage::Format_RGB32);
        // The hues come out as 100, 200 and 300, so each of the three tokens is easy to tell
        // apart.
        const QColor colour = QColor::fromHsv(t * 100, 200, 200);
        if (masked) {
            picture.fill(QColor::fromRgb(kMagenta));
            // An eighth of the side on each edge: with a 64-px picture the frame is 8 px wide and
            // the coloured square is 48 px.
            const int border = pictureSize / 8;
            QPainter(&picture).fillRect(border, border, pictureSize - 2 * border, pictureSize - 2 * border, colour);
        } else {
            picture.fill(colour);
        }
        images->Add(id, picture);
    }
    auto module = std::make_shared<TestContext>(tokens);
    module->SetUnitImgLst(images);
    module->SetMapPicture(std::move(map));
    return module;
}
