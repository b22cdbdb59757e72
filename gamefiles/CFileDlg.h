#pragma once
// What the Save and Open wrappers of the common file dialog share: every Display sets up
// the dialog completely (the one dialog control is shared), and the choice is offered
// split into folder, name and extension.
#include "platform/dialogs/FileDialog.h"

#include <cstdint>
#include <memory>
#include <string>

class CControlHost;

class CFileDlg {
public:
    virtual ~CFileDlg() = default;
    CFileDlg(const CFileDlg&) = delete;
    CFileDlg& operator=(const CFileDlg&) = delete;

    // Shows the dialog with the filter ("description|patterns|..."), the entry that the
    // key names preselected, the initial folder and file name. 1 when a file was chosen,
    // 2 when the user cancelled (the selection is then empty).
    std::int32_t Display(const std::string& filter, const std::string& key, const std::string& initialDir,
                         const std::string& initialFile);

    // The chosen file's folder, with its trailing "/".
    const std::string& SelDir() const { return selDir_; }
    // The chosen file's name without its folder and extension.
    const std::string& SelFile() const { return selFile_; }
    // The chosen file's extension in lower case, for comparisons: what follows the last
    // dot of the name, "" when it has none.
    std::string SelExt() const;
    // The chosen file's full path exactly as chosen, letter case included; "" after a cancel.
    const std::string& SelPath() const { return selPath_; }

protected:
    // Takes the common dialog control ("dlgCommon") from the control host.
    explicit CFileDlg(const CControlHost& controls);

private:
    // The 1-based filter entry whose pattern matches the key (without regard to case),
    // 1 when none does or the filter or key is empty.
    std::int32_t FilterIndexOf(const std::string& filter, const std::string& key) const;
    virtual FileDialogRequest::Kind Kind() const = 0;
    // The pattern that the key stands for in the filter.
    virtual std::string PatternOf(const std::string& key) const = 0;
    // The extension given to a chosen name that has none; "" for none.
    virtual std::string DefaultExtension(const std::string& key) const = 0;

    void Select(const std::string& path);

    std::shared_ptr<FileDialog> dialog_;
    std::string selDir_;
    std::string selFile_;
    std::string selExt_;
    std::string selPath_;
};
