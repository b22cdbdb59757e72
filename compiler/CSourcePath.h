#pragma once
// Checks a file name written in a module definition before the compiler reads the file:
// it must stay inside the definition's folder (symbolic links followed), be a plain name
// that the module file can store, and name a non-empty, non-hidden regular file. Names are
// found as Windows finds them: "\" is a folder separator and letter case is ignored where
// no name matches exactly.
#include "compiler/CPathResolver.h"

#include <filesystem>
#include <string>

class CSourcePath {
public:
    enum class Verdict { Packable, Missing, InvalidName, TooLong, Outside, Reserved, Ambiguous };

    // The folder that names are taken relative to.
    explicit CSourcePath(const std::filesystem::path& folder);

    // Judges the trimmed text as written ("\" read as a folder separator). For a packable
    // file, resolved receives the file's real path.
    Verdict Check(const std::string& written, std::filesystem::path& resolved);

    // The failure reason that the compiler reports for a verdict other than Packable and
    // Missing.
    static std::string Reason(Verdict verdict);

private:
    std::filesystem::path realFolder_; // symbolic links resolved: names are found below it
    CPathResolver resolver_;
};
