#pragma once
// The token pictures of one activation on their way into its image lists. Each member of
// the module file is checked once while the module activates, so that a missing member or
// one that is no picture stops the activation there; a list decodes it when one of its
// images is first shown. The tokens that name a member again share that list's image.
// A member that passes the check but cannot be shown when a list decodes it (damaged
// further in, costing more to decode than the list's size allows, too large for the memory
// left, or read from a module file changed while in use) is reported once, whichever lists
// show it, with why.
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

    // The side of a list of no size none of whose pictures can be shown: a drag picture's.
    static constexpr int kSideWithoutPicture = 32;

    CTokenPictures(Checker check, Decoder decode, LossReport lost);
    // The pictures of a module file; a lost one is told to the main window (MainWindowReport).
    static CTokenPictures OfModuleFile(const std::shared_ptr<CResFileMgr>& file, const std::string& module);
    // Tells a lost picture to the main window, which tells the user, naming the module by its
    // title.
    static LossReport MainWindowReport(const std::string& module);

    // Gives a list of no size the size of the first of the members, in the order given, whose
    // picture can be shown, within the list's largest first side and with its aspect kept.
    // The members before it are lost and told; without any, the list's side is
    // kSideWithoutPicture. Raises as Add does for a member that is missing or no picture. A
    // list that has a size is left as it is.
    void SizeList(ImageList& list, const std::vector<std::string>& members);
    // Adds the member's picture to the list under the key and returns its index; a list of no
    // size is sized from the member first. A missing member, one that is no picture, and a
    // key the list has already raise.
    int Add(ImageList& list, const std::string& key, const std::string& member);

private:
    struct Member {
        // The index of the member's image in each list that has it.
        std::vector<std::pair<const ImageList*, int>> placed;
    };
    // What the lists use after the activation: the decoder and the members lost so far.
    class Decoding;

    // The member's entry, its start checked the first time.
    std::pair<const std::string, Member>& Checked(const std::string& member);

    Checker check_;
    std::shared_ptr<Decoding> decoding_;
    // By the member as the module file finds it.
    std::unordered_map<std::string, Member> members_;
};
