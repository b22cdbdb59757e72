#include "ui/CPictureLossNotice.h"

#include "platform/text/PathInMessage.h"
#include "ui/ProgramMessage.h"

#include <algorithm>
#include <utility>

namespace {

// Pictures named in one message; the rest are counted.
constexpr std::size_t kMostNamed = 3;

// "'a.bmp'", "'a.bmp' and 'b.bmp'", "'a.bmp', 'b.bmp', 'c.bmp' and 4 more".
std::string PictureNames(const std::vector<std::string>& pictures)
{
    const std::size_t named = std::min(pictures.size(), kMostNamed);
    const std::size_t more = pictures.size() - named;
    std::string names;
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) {
            names += i + 1 == named && more == 0 ? " and " : ", ";
        }
        names += "'" + PathInMessage(pictures[i]) + "'";
    }
    if (more > 0) {
        names += " and " + std::to_string(more) + " more";
    }
    return names;
}

} // namespace

bool CPictureLossNotice::Note(Loss loss)
{
    untold_.push_back(std::move(loss));
    return untold_.size() == 1;
}

void CPictureLossNotice::TellUntold()
{
    while (!untold_.empty()) {
        const std::string module = untold_.front().module;
        std::vector<std::string> pictures;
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

std::string CPictureLossNotice::Text(const std::string& module, const std::vector<std::string>& pictures)
{
    const bool one = pictures.size() == 1;
    std::string text = (one ? "The picture " : "The pictures ") + PictureNames(pictures);
    if (!module.empty()) {
        text += " of the module '" + module + "'";
    }
    text += one ? " cannot be shown: the module file holds it damaged, or it needs more memory than is free.\n\n"
                  "The pieces that use it are shown without it."
                : " cannot be shown: the module file holds them damaged, or they need more memory than is free.\n\n"
                  "The pieces that use them are shown without them.";
    return text;
}
