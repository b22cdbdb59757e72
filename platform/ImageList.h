#pragma once
// An image list as the modules use it: a fixed image size and mask colour chosen before
// the first image is added, images added under a text key (empty keys may repeat),
// found by 1-based index or by key. A list that is an element of the hidden form's control
// array knows its element index.
#include "platform/KeyIndex.h"
#include "platform/Picture.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ImageList {
public:
    explicit ImageList(int index = 0) : index_(index) {}

    // The element index in the control array (0 for the design-time element).
    int Index() const { return index_; }

    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    // Sizes and the mask can be set only while the list is empty; a side outside 0..4096
    // pixels raises error 380.
    void SetImageWidth(int width);
    void SetImageHeight(int height);
    // Colours in the program's order: red in the low byte.
    std::int32_t MaskColor() const { return maskColor_; }
    void SetMaskColor(std::int32_t color);
    bool UseMaskColor() const { return useMaskColor_; }
    void SetUseMaskColor(bool use);

    // Adds a copy of the picture scaled to the list's size (the first picture fixes the
    // size when none was set); pixels of the mask colour become transparent when the mask
    // is in use. Returns the new image's 1-based index. Pixels are copied only where the
    // list changes them: an image of the list added again shares its pixels.
    int Add(const std::string& key, const QImage& picture);
    int Add(const std::string& key, const Picture& picture) { return Add(key, picture.Image()); }
    // Adds the image at a 1-based index once more under the key, sharing its pixels, and
    // returns the new image's index: however many keys name one picture, its pixels are
    // masked and scaled once. Raises as Add does, and when the index is out of range.
    int AddShared(const std::string& key, int index);
    // Puts the picture, in place, into the form in which the list takes pictures before
    // scaling them: 32 bits with alpha, the mask colour clear. This list and every list
    // of the same mask settings then take it without copying it, so that a huge picture
    // goes into several lists at the memory cost of one.
    void Prepare(Picture& picture) const;
    int Count() const { return static_cast<int>(images_.size()); }
    // The image at a 1-based index; raises when out of range.
    const QImage& Image(int index) const;
    // The first image under a non-empty key; raises 35601 when there is none.
    const QImage& Image(const std::string& key) const;
    // The 1-based index of the first image under a non-empty key, 0 when none.
    int IndexOfKey(const std::string& key) const;
    const std::string& Key(int index) const;
    void Clear();

private:
    void RequireEmpty(const char* member) const;
    void RequireNewKey(const std::string& key) const;
    int Append(const std::string& key, QImage image);
    const std::pair<std::string, QImage>& At(int index, const char* member) const;
    // Reads the key at an index, for the index by key.
    std::function<const std::string&(int)> KeyAt() const;
    // The picture as 32 bits with alpha and the mask colour clear; works on the picture's
    // own pixels when the caller hands over the only reference to them.
    QImage Masked(QImage picture) const;
    QImage Fitted(QImage image) const;

    int index_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::int32_t maskColor_ = 0xC0C0C0;
    bool useMaskColor_ = false;
    std::vector<std::pair<std::string, QImage>> images_;
    // The index of the image under each non-empty key.
    KeyIndex keyIndexes_;
};
