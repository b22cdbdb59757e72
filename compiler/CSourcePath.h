#pragma once
// Checks a file name written in a module definition before the compiler reads the file:
// it must stay inside the definition's folder (symbolic links followed), be a plain name
// that the module file can store, and name a non-empty, non-hidden regular file; a folder,
// pipe, socket or device is told apart from a missing file. Names are
// found as Windows finds them: "\" is a folder separator and letter case is ignored where
// no name matches exactly.
#include "compiler/CPathResolver.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>

class CSourcePath {
public:
    enum class Verdict { Packable, Missing, NotRegular, InvalidName, TooLong, Outside, Reserved, Ambiguous };

    // A packable file as it was judged; for one that is no regular file only its kind.
    struct SourceFile {
        std::string real; // the path with symbolic links resolved
        std::int64_t length = 0;
        std::string kind; // what a file that is not regular is, in the words of a report
    };

    // The folder that names are taken relative to.
    explicit CSourcePath(const std::filesystem::path& folder);

    // Judges the trimmed text as written ("\" read as a folder separator). For a packable
    // file, found receives the file's real path and length; for one that is not regular,
    // its kind.
    Verdict Check(const std::string& written, SourceFile& found);

    // The failure reason that the compiler reports for a verdict other than Packable and
    // Missing.
    static std::string Reason(Verdict verdict);

private:
    // A verdict, with the file for a packable one.
    struct Judged {
        Judged(Verdict judged = Verdict::Missing) : verdict(judged) {}
        Judged(Verdict judged, SourceFile packable) : verdict(judged), file(std::move(packable)) {}
        Verdict verdict;
        SourceFile file;
    };

    Judged Judge(const std::string& written);
    Judged JudgeFile(const std::filesystem::path& path);
    const std::filesystem::path& RealFolderOf(const std::filesystem::path& folder);

    std::filesystem::path realFolder_; // symbolic links resolved: names are found below it
    CPathResolver resolver_;
    // A module names most files more than once (a token's palette picture again as its map
    // picture, a drag picture for many tokens, under several spellings): each name as written
    // and each file found is judged once. The folder is taken not to change during a compile,
    // as its listings are.
    std::unordered_map<std::string, Judged> byName_;
    std::unordered_map<std::string, Judged> byFile_;
    // The folders that files were found in, symbolic links resolved (empty where that fails).
    std::unordered_map<std::string, std::filesystem::path> realFolders_;
};
