#include "modules/CTokenPictures.h"

#include "core/CGui.h"
#include "core/FMainMdi.h"
#include "core/MMain.h"
#include "core/ModuleDefinitionValues.h"
#include "model/CModelTrace.h"
#include "modules/CResFileMgr.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

class CTokenPictures::Decoding {
public:
    Decoding(Decoder decode, LossReport report) : decode_(std::move(decode)), report_(std::move(report)) {}

    // The member's picture for a list of the size: one of no size shows it at its own. When
    // decoding raises, the failure says why, for the report.
    QImage Decode(const std::string& member, int width, int height, PictureLoss::Reason* failure = nullptr) const
    {
        try {
            return decode_(member, PictureUse::Shown(width, height))->Image();
        } catch (...) {
            if (failure != nullptr) {
                *failure = PictureLoss::Of(std::current_exception());
            }
            throw;
        }
    }

    // The trace says why for each list; the report hears of each member once, by the name
    // the module gave it.
    void Lost(const std::string& memberKey, const std::string& member, PictureLoss::Reason why,
              const std::string& reason)
    {
        try {
            CModelTrace::Note("Add", "CTokenPictures", {"Picture Lost: " + member, reason});
            if (lost_.insert(memberKey).second && report_) {
                report_(member, why);
            }
        } catch (const std::exception&) {
            // A window is painting: the picture stays empty, and nothing more can be told.
        }
    }

private:
    Decoder decode_;
    LossReport report_;
    std::unordered_set<std::string> lost_;
};

CTokenPictures::CTokenPictures(Checker check, Decoder decode, LossReport lost)
    : check_(std::move(check)), decoding_(std::make_shared<Decoding>(std::move(decode), std::move(lost)))
{
}

CTokenPictures CTokenPictures::OfModuleFile(const std::shared_ptr<CResFileMgr>& file)
{
    return CTokenPictures(
        [file](const std::string& member) { file->CheckImage(member); },
        [file](const std::string& member, const PictureUse& use) { return file->UnpackImage(member, use); },
        [](const std::string& member, PictureLoss::Reason reason) {
            const auto app = GetApp();
            const auto gui = app ? app->Gui() : nullptr;
            if (const auto main = gui ? gui->MainMdi() : nullptr) {
                main->NotifyPictureLost(member, reason);
            }
        });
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
        const int index = list.Add(key, decoding_->Decode(member, 0, 0));
        placed.emplace_back(&list, index);
        return index;
    }
    // A member that fails now is damaged past its start, was changed on disk since the
    // module activated, or costs more to decode than the list shows: its images stay empty,
    // and the user is told why. One that decodes but cannot be fitted to the list lacked the
    // memory.
    const auto failure = std::make_shared<PictureLoss::Reason>(PictureLoss::Reason::OutOfMemory);
    const int index = list.AddDeferred(
        key,
        [decoding = decoding_, member, width = list.ImageWidth(), height = list.ImageHeight(), failure] {
            return decoding->Decode(member, width, height, failure.get());
        },
        [decoding = decoding_, memberKey = entry->first, member, failure](const std::string& reason) {
            decoding->Lost(memberKey, member, *failure, reason);
        });
    placed.emplace_back(&list, index);
    return index;
}
