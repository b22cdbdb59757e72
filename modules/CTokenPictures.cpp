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
#include <utility>

class CTokenPictures::Decoding {
public:
    Decoding(Decoder decode, LossReport report) : decode_(std::move(decode)), report_(std::move(report)) {}

    // The member's picture for a list of the size: one of no size shows it at its own. A
    // member that cannot be decoded is lost, and told with why, before the failure goes on
    // to the list; one short of memory only when the caller does not try it again.
    QImage Decode(const std::string& memberKey, const std::string& member, int width, int height,
                  bool triedAgain = false)
    {
        try {
            return decode_(member, PictureUse::Shown(width, height))->Image();
        } catch (const std::exception& error) {
            const PictureLoss::Reason why = PictureLoss::Of(std::current_exception());
            if (!(triedAgain && why == PictureLoss::Reason::OutOfMemory)) {
                Lost(memberKey, member, why, error.what());
            }
            throw;
        }
    }

    // The report hears of each member once, by the name the module gave it, and the trace
    // with it says why. A module file changed in place loses every picture not shown yet: the
    // report hears of that once, with the first of them.
    void Lost(const std::string& memberKey, const std::string& member, PictureLoss::Reason why,
              const std::string& reason) noexcept
    {
        try {
            if (!lost_.insert(memberKey).second) {
                return;
            }
            CModelTrace::Note("Add", "CTokenPictures", {"Picture Lost: " + member, reason});
            const bool changeToldBefore = why == PictureLoss::Reason::ModuleChanged && std::exchange(changeTold_, true);
            if (report_ && !changeToldBefore) {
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
    bool changeTold_ = false;
};

CTokenPictures::CTokenPictures(Checker check, Decoder decode, LossReport lost)
    : check_(std::move(check)), decoding_(std::make_shared<Decoding>(std::move(decode), std::move(lost)))
{
}

CTokenPictures CTokenPictures::OfModuleFile(const std::shared_ptr<CResFileMgr>& file, const std::string& module)
{
    return CTokenPictures(
        [file](const std::string& member) { file->CheckImage(member); },
        [file](const std::string& member, const PictureUse& use) { return file->UnpackImage(member, use); },
        MainWindowReport(module));
}

CTokenPictures::LossReport CTokenPictures::MainWindowReport(const std::string& module)
{
    return [module](const std::string& member, PictureLoss::Reason reason) {
        const auto app = GetApp();
        const auto gui = app ? app->Gui() : nullptr;
        if (const auto main = gui ? gui->MainMdi() : nullptr) {
            main->NotifyPictureLost(module, member, reason);
        }
    };
}

std::pair<const std::string, CTokenPictures::Member>& CTokenPictures::Checked(const std::string& member)
{
    const auto [entry, first] = members_.try_emplace(ModuleDefinitionValues::MemberKey(member));
    if (first) {
        try {
            check_(member);
        } catch (...) {
            members_.erase(entry);
            throw;
        }
    }
    return *entry;
}

void CTokenPictures::SizeList(ImageList& list, const std::vector<std::string>& members)
{
    if (list.ImageWidth() > 0 && list.ImageHeight() > 0) {
        return;
    }
    ModuleDefinitionValues::PictureSize size{kSideWithoutPicture, kSideWithoutPicture};
    for (const std::string& member : members) {
        const std::string& memberKey = Checked(member).first;
        QImage picture;
        try {
            picture = decoding_->Decode(memberKey, member, 0, 0);
        } catch (const std::exception&) {
            continue; // lost, and told: its images show as frames of the size found
        }
        size = ModuleDefinitionValues::ShownPictureSize(picture.width(), picture.height(), list.LargestFirstSide());
        break;
    }
    list.SetImageWidth(size.Width);
    list.SetImageHeight(size.Height);
}

int CTokenPictures::Add(ImageList& list, const std::string& key, const std::string& member)
{
    if (list.ImageWidth() <= 0 || list.ImageHeight() <= 0) {
        SizeList(list, {member});
    }
    auto& [memberKey, entry] = Checked(member);
    auto& placed = entry.placed;
    const auto inList =
        std::find_if(placed.begin(), placed.end(), [&list](const auto& image) { return image.first == &list; });
    if (inList != placed.end()) {
        return list.AddShared(key, inList->second);
    }
    // A member that fails now is damaged past its start, was changed on disk since the
    // module activated, or costs more to decode than the list shows: its images stay empty,
    // and the decoder tells why. The list tells of one short of memory, once its second try
    // has failed too.
    const int index = list.AddDeferred(
        key,
        [decoding = decoding_, memberKey = memberKey, member, width = list.ImageWidth(), height = list.ImageHeight()] {
            return decoding->Decode(memberKey, member, width, height, true);
        },
        [decoding = decoding_, memberKey = memberKey, member](const std::string& reason) {
            decoding->Lost(memberKey, member, PictureLoss::Reason::OutOfMemory, reason);
        });
    placed.emplace_back(&list, index);
    return index;
}
