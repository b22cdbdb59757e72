#pragma once
// Writes pictures as GIF files, which Qt reads but cannot write. Every colour is kept
// exactly (a mask colour must stay the mask colour), so a picture may hold at most 256.
#include <QImage>

#include <cstddef>
#include <vector>

class GifEncoder {
public:
    // The bytes of a GIF89a file of the picture: one image, a global colour table of the
    // picture's colours in order of first appearance, padded to a power of two. More than
    // 256 colours, or a failure of the encoder, raises error 481.
    static std::vector<std::byte> Encode(const QImage& picture);
};
