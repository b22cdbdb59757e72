#pragma once
// Raised (as error 75, like a file that cannot be read) for a read from a file that was
// written in place since it was opened or its contents found, so that the user can be told
// it changed while in use rather than that what it held is damaged.
#include "platform/runtime/RuntimeError.h"

class FileChangedInUse final : public RuntimeError {
public:
    // Names the path, and says what becomes of the file.
    FileChangedInUse(std::string source, const std::string& path, const std::string& after)
        : RuntimeError(Errors::PathFileAccess, std::move(source), path + " changed while in use; " + after, {path})
    {
    }
};
