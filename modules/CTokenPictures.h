#pragma once
// The token pictures of one activation on their way into its image lists. Each member of
// the module file is checked once while the module activates, so that a missing member or
// one that is no picture stops the activation there; a list decodes it when one of its
// images is first shown. The tokens that name a member again share that list's image.
// A member that passes the check but cannot be shown when a list decodes it (damaged
// further in, costing more to decode than the list's size allows, or too large for the
// memory left) is reported once, whichever lists show it.
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureLoss.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CResFileMgr;
class ImageList;

class CTokenPictures {
public:
    // Decodes a member of the module file into a picture of its own for the use, or raises.
    using Decoder = std::function<std::shared_ptr<Picture>(const std::string& member, const PictureUse& use)>;
    // Raises for a member that the module file lacks or whose start is no picture's.
    using Checker = std::function<void(const std::string& member)>;
    // Told the member whose picture is lost and why; called while a window paints, so it must
    // not raise.
    using LossReport = std::function<void(const std::string& member, PictureLoss::Reason reason)>;

    CTokenPictures(Checker check, Decoder decode, LossReport lost);
    // The pictures of a module file; a lost one is told to the main window, which tells the user.
    static CTokenPictures OfModuleFile(const std::shared_ptr<CResFileMgr>& file);

    // Adds the member's picture to the list under the key and returns its index. A missing
    // member, one that is no picture, and a key the list has already raise.
    int Add(ImageList& list, const std::string& key, const std::string& member);

private:
    struct Member {
        // The index of the member's image in each list that has it.
        std::vector<std::pair<const ImageList*, int>> placed;
    };
    // What the lists use after the activation: the decoder and the members lost so far.
    class Decoding;

    Checker check_;
    std::shared_ptr<Decoding> decoding_;
    // By the member as the module file finds it.
    std::unordered_map<std::string, Member> members_;
};
