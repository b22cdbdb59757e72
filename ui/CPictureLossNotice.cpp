/*
 * Queues pictures that could not be shown and turns them into messages, one per module. Note
 * appends a loss and reports whether the queue was empty, so that the caller arranges a single
 * telling. TellUntold repeatedly takes every loss of the first module waiting and shows its
 * message. Text groups that module's pictures by reason.
 */
#include "ui/CPictureLossNotice.h"

#include "platform/text/PathInMessage.h"
#include "ui/ProgramMessage.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Pictures named in one message; the rest are counted.
constexpr std::size_t kMostNamed = 3;

// "'a.bmp'", "'a.bmp' and 'b.bmp'", "'a.bmp', 'b.bmp', 'c.bmp' and 4 more".
std::string PictureNames(const std::vector<std::string>& pictures)
{
    // At most three names are written and the rest become a count. Example: five pictures give
    // three names and " and 2 more".
    const std::size_t named = std::min(pictures.size(), kMostNamed);
    const std::size_t more = pictures.size() - named;
    std::string names;
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) {
            // " and " goes before the last name only when nothing is counted after it, so four
            // pictures read "'a', 'b', 'c' and 1 more".
            names += i + 1 == named && more == 0 ? " and " : ", ";
        }
        names += "'" + PathInMessage(pictures[i]) + "'";
    }
    if (more > 0) {
        names += " and " + std::to_string(more) + " more";
    }
    return names;
}

// What is wrong with one picture, or with more, after the words that name them.
std::string Why(PictureLoss::Reason reason, bool one)
{
    switch (reason) {
    case PictureLoss::Reason::TooLarge:
        return one ? "is too large to be shown at the size of its pieces"
                   : "are too large to be shown at the size of their pieces";
    case PictureLoss::Reason::KindNotRead:
        return one ? "is of a kind the program does not read" : "are of a kind the program does not read";
    case PictureLoss::Reason::OutOfMemory:
        return one ? "needs more memory than is free" : "need more memory than is free";
    case PictureLoss::Reason::ModuleChanged:
        return one ? "is in a module file that changed while in use" : "are in a module file that changed while in use";
    // Damaged leaves the switch for the return below, which also answers any value the switch does
    // not list.
    case PictureLoss::Reason::Damaged: break;
    }
    return one ? "is damaged in the module file" : "are damaged in the module file";
}

} // namespace

bool CPictureLossNotice::Note(Loss loss)
{
    untold_.push_back(std::move(loss));
    return untold_.size() == 1;
}

void CPictureLossNotice::TellUntold()
{
    // Each round removes every loss of the first waiting module from the queue and keeps its
    // pictures in the order they were noted.
    while (!untold_.empty()) {
        const std::string module = untold_.front().module;
        std::vector<LostPicture> pictures;
        std::erase_if(untold_, [&](const Loss& loss) {
            if (loss.module != module) {
                return false;
            }
            pictures.push_back(loss.picture);
            return true;
        });
        ShowProgramMessage(Text(module, pictures), MessageBoxIcon::Exclamation);
    }
}

std::string CPictureLossNotice::Text(const std::string& module, const std::vector<LostPicture>& pictures)
{
    // The pictures of each reason, in the order the reasons are told.
    std::map<PictureLoss::Reason, std::vector<std::string>> byReason;
    // std::map orders its keys, so the reasons are told in the order Reason declares them.
    for (const LostPicture& picture : pictures) {
        byReason[picture.reason].push_back(picture.name);
    }
    const bool one = pictures.size() == 1;
    const std::string ofModule = module.empty() ? std::string() : " of the module '" + module + "'";
    std::string text;
    // With one reason the names lead the sentence. With several, each group's names and reason are
    // joined by semicolons, as in "Some pictures cannot be shown: 'a' is damaged...; 'b' and 'c'
    // are too large...".
    if (byReason.size() == 1) {
        const auto& [reason, names] = *byReason.begin();
        text = (one ? "The picture " : "The pictures ") + PictureNames(names) + ofModule +
               " cannot be shown: " + (one ? "it " : "they ") + Why(reason, one);
    } else {
        text = "Some pictures" + ofModule + " cannot be shown: ";
        for (auto group = byReason.begin(); group != byReason.end(); ++group) {
            const auto& [reason, names] = *group;
            text +=
                (group == byReason.begin() ? "" : "; ") + PictureNames(names) + " " + Why(reason, names.size() == 1);
        }
    }
    text += one ? ".\n\nThe pieces that use it are shown without it."
                : ".\n\nThe pieces that use them are shown without them.";
    return text;
}
