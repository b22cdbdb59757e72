#include "modules/CTokenPictures.h"

#include "core/ModuleDefinitionValues.h"
#include "model/CModelTrace.h"
#include "platform/ImageList.h"
#include "platform/Picture.h"

#include <algorithm>
#include <exception>

CTokenPictures::CTokenPictures(Checker check, Decoder decode)
    : check_(std::move(check)), decode_(std::make_shared<const Decoder>(std::move(decode)))
{
}

int CTokenPictures::Add(ImageList& list, const std::string& key, const std::string& member)
{
    const auto [entry, first] = members_.try_emplace(ModuleDefinitionValues::MemberKey(member));
    auto& placed = entry->second.placed;
    const auto inList =
        std::find_if(placed.begin(), placed.end(), [&list](const auto& image) { return image.first == &list; });
    if (inList != placed.end()) {
        return list.AddShared(key, inList->second);
    }
    if (first) {
        check_(member);
    }
    // A list of no size takes its size from its first picture.
    if (list.ImageWidth() <= 0 || list.ImageHeight() <= 0) {
        const int index = list.Add(key, *(*decode_)(member));
        placed.emplace_back(&list, index);
        return index;
    }
    // A member that fails now is damaged past its start, or was changed on disk since the
    // module activated: its image stays empty, and the trace says why.
    const int index = list.AddDeferred(key, [decode = decode_, member]() -> QImage {
        try {
            QImage image = (*decode)(member)->Image();
            return image;
        } catch (const std::exception& error) {
            CModelTrace::Note("Add", "CTokenPictures", {"Picture Lost: " + member, error.what()});
            return {};
        }
    });
    placed.emplace_back(&list, index);
    return index;
}
