#pragma once
// The common file dialog service (Open and Save As), handed out by the control host as
// "dlgCommon". Windows install the Qt implementation; tests script the answers.
#include "platform/runtime/Control.h"

#include <optional>
#include <string>

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string title;
    std::string filter;           // "Description|*.ext;*.ext2|Other|*.x"
    int filterIndex = 1;          // 1-based
    std::string defaultExtension; // without the dot: added to a saved name that has none
    std::string initialDir;
    std::string fileName;
};

struct FileDialogAnswer {
    std::string path;    // the chosen file's full path
    int filterIndex = 1; // the filter in use when the user chose
};

class FileDialog : public Control {
public:
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<FileDialogAnswer> Show(const FileDialogRequest& request) = 0;
};
