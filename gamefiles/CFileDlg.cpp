/*
 * Runs the shared file dialog for the Save and Open wrappers and keeps the chosen path split into
 * folder, name and extension. Display clears the last selection, then fills the request from the
 * subclass's kind, pattern and default extension. It stores the answer through Select, so the Sel
 * accessors always describe the latest Display.
 */
#include "gamefiles/CFileDlg.h"

#include "core/CControlHost.h"
#include "platform/files/FileSystem.h"
#include "platform/text/TextCodec.h"

namespace {

constexpr std::int32_t kChosen = 1;
constexpr std::int32_t kCancelled = 2;

} // namespace

CFileDlg::CFileDlg(const CControlHost& controls) : dialog_(controls.GetControlAs<FileDialog>("dlgCommon"))
{
}

std::int32_t CFileDlg::Display(const std::string& filter, const std::string& key, const std::string& initialDir,
                               const std::string& initialFile)
{
    // Cleared first so that a cancel leaves every Sel accessor empty.
    Select("");
    FileDialogRequest request;
    request.kind = Kind();
    request.filter = filter;
    request.filterIndex = FilterIndexOf(filter, key);
    request.defaultExtension = DefaultExtension(key);
    request.initialDir = initialDir;
    request.fileName = initialFile;
    const auto answer = dialog_->Show(request);
    if (!answer || answer->path.empty()) {
        return kCancelled;
    }
    std::string path = answer->path;
    const std::string extension = DefaultExtension(key);
    const std::size_t slash = path.rfind('/');
    const std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
    // The extension is added only when the name after the last '/' has no dot: with extension qxf,
    // 'saves/game' becomes 'saves/game.qxf', while 'saves/game.old' stays as chosen.
    if (!extension.empty() && title.find('.') == std::string::npos) {
        path += "." + extension;
    }
    Select(path);
    return kChosen;
}

std::string CFileDlg::SelExt() const
{
    return TextCodec::Lower(selExt_);
}

std::int32_t CFileDlg::FilterIndexOf(const std::string& filter, const std::string& key) const
{
    if (filter.empty() || key.empty()) {
        return 1;
    }
    const std::string wanted = PatternOf(key);
    std::int32_t entry = 0;
    std::size_t start = 0;
    // Pieces alternate description and pattern, so each even piece is the next entry's pattern: in
    // 'A|*.a|B|*.b' the key '*.b' matches piece 4, entry 2.
    for (std::size_t piece = 1;; ++piece) {
        const std::size_t bar = filter.find('|', start);
        const std::string text = filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (piece % 2 == 0) {
            ++entry;
            if (TextCodec::CompareIgnoringCase(text, wanted) == 0) {
                return entry;
            }
        }
        if (bar == std::string::npos) {
            return 1;
        }
        start = bar + 1;
    }
}

void CFileDlg::Select(const std::string& path)
{
    selPath_ = path;
    FileSystem::ParsePath(path, selDir_, selFile_, selExt_);
}
