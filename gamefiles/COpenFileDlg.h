#pragma once
// The Open dialog: the key is written like one of the filter's patterns ("*.qxf;*.wbf")
// and preselects that entry. A pattern list is no extension, so none is added to a name.
#include "gamefiles/CFileDlg.h"

class COpenFileDlg final : public CFileDlg {
public:
    explicit COpenFileDlg(const CControlHost& controls) : CFileDlg(controls) {}

private:
    FileDialogRequest::Kind Kind() const override { return FileDialogRequest::Kind::Open; }
    std::string PatternOf(const std::string& key) const override { return key; }
    std::string DefaultExtension(const std::string&) const override { return ""; }
};
