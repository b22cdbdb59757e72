#include "modules/CTokenPictures.h"

#include "core/ModuleDefinitionValues.h"
#include "platform/ImageList.h"

#include <algorithm>

CTokenPictures::CTokenPictures(Decoder decode) : decode_(std::move(decode))
{
}

std::size_t CTokenPictures::KeyHash::operator()(const Key& key) const
{
    return std::hash<std::string>()(key.first) ^ std::hash<std::optional<std::int32_t>>()(key.second);
}

CTokenPictures::Key CTokenPictures::KeyOf(const ImageList& list, const std::string& member)
{
    return {ModuleDefinitionValues::MemberKey(member),
            list.UseMaskColor() ? std::optional<std::int32_t>(list.MaskColor()) : std::nullopt};
}

void CTokenPictures::Expect(const ImageList& list, const std::string& member)
{
    auto& waiting = members_[KeyOf(list, member)].waiting;
    if (std::find(waiting.begin(), waiting.end(), &list) == waiting.end()) {
        waiting.push_back(&list);
    }
}

int CTokenPictures::Add(ImageList& list, const std::string& key, const std::string& member)
{
    Member& entry = members_[KeyOf(list, member)];
    const auto placed = std::find_if(entry.placed.begin(), entry.placed.end(),
                                     [&list](const auto& image) { return image.first == &list; });
    if (placed != entry.placed.end()) {
        return list.AddShared(key, placed->second);
    }
    std::shared_ptr<Picture> picture = std::move(entry.picture);
    if (!picture) {
        picture = decode_(member);
        list.Prepare(*picture);
    }
    const int index = list.Add(key, *picture);
    entry.placed.emplace_back(&list, index);
    std::erase(entry.waiting, &list);
    if (!entry.waiting.empty()) {
        entry.picture = std::move(picture);
    }
    return index;
}
