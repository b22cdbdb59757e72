#pragma once
// The Save As dialog: the key is a bare extension ("qxf"), which preselects the entry
// "*." + key and is added to a chosen name that has no extension.
#include "gamefiles/CFileDlg.h"

class CSaveFileDlg final : public CFileDlg {
public:
    explicit CSaveFileDlg(const CControlHost& controls) : CFileDlg(controls) {}

private:
    FileDialogRequest::Kind Kind() const override { return FileDialogRequest::Kind::Save; }
    std::string PatternOf(const std::string& key) const override { return "*." + key; }
    std::string DefaultExtension(const std::string& key) const override { return key; }
};
