#pragma once
// The token pictures of one activation on their way into its image lists: each member of
// the module file is decoded once however many tokens name it, each list scales it once,
// and the tokens that name it again share that list's image. A decoded picture is kept
// only while a list that was announced for it still lacks it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ImageList;
class Picture;

class CTokenPictures {
public:
    // Decodes a member of the module file into a picture of its own, or raises.
    using Decoder = std::function<std::shared_ptr<Picture>(const std::string& member)>;

    explicit CTokenPictures(Decoder decode);

    // Announces that the list will take the member's picture. Every use announced before
    // the first Add lets each decoded picture go as soon as no list waits for it; a use
    // that was not announced decodes the member again when its picture has gone.
    void Expect(const ImageList& list, const std::string& member);
    // Adds the member's picture to the list under the key and returns its index. A missing
    // member, one that is no picture, and a key the list has already raise.
    int Add(ImageList& list, const std::string& key, const std::string& member);

private:
    // The member as the module file finds it, and the mask the picture is prepared with:
    // a picture masked for one list serves only lists of the same mask.
    using Key = std::pair<std::string, std::optional<std::int32_t>>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Member {
        std::shared_ptr<Picture> picture;
        std::vector<const ImageList*> waiting;
        // The index of the member's image in each list that has it.
        std::vector<std::pair<const ImageList*, int>> placed;
    };

    static Key KeyOf(const ImageList& list, const std::string& member);

    Decoder decode_;
    std::unordered_map<Key, Member, KeyHash> members_;
};
