// Decodes each picture file named on the command line as a token picture of 64 x 64 pixels,
// through an image list, and prints for each one line: how often its loss was reported and a
// digest of the pixels shown ("empty" when none). Run with MALLOC_PERTURB_ set, fresh memory
// holds that byte, so a picture drawn from memory its decoder never wrote shows another digest.
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    for (int argument = 1; argument < argc; ++argument) {
        const std::string path = argv[argument];
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        int reports = 0;
        ImageList list;
        list.SetImageWidth(64);
        list.SetImageHeight(64);
        list.AddDeferred(
            "token",
            [&bytes, &path] {
                return Picture::FromBytes(std::as_bytes(std::span(bytes)), path, PictureUse::Shown(64, 64))->Image();
            },
            [&reports](const std::string&) { ++reports; });
        std::string digest = "empty";
        for (int shown = 0; shown < 2; ++shown) { // a second showing reports nothing more
            const QImage image = list.Image(1);
            if (!image.isNull()) {
                std::uint64_t hash = 14695981039346656037ULL;
                for (int y = 0; y < image.height(); ++y) {
                    const uchar* line = image.constScanLine(y);
                    for (qsizetype x = 0; x < image.bytesPerLine(); ++x) {
                        hash = (hash ^ line[x]) * 1099511628211ULL;
                    }
                }
                digest = std::to_string(hash);
            }
        }
        std::printf("%d %s\n", reports, digest.c_str());
    }
    return 0;
}
