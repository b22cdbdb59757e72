/*
 * Judges each name written in a definition in a fixed order: the characters of the name, the
 * member name's length and reservation, escape from the folder, a hidden or empty file name, the
 * on-disk match through CPathResolver, and finally the file itself. Results are cached twice, by
 * the text as written and by the resolved path, so two spellings of one file share one file check.
 * JudgeFile follows links and compares the real location with the real folder found at
 * construction.
 */
#include "compiler/CSourcePath.h"

#include "core/ModuleDefinitionValues.h"
#include "core/PackedModuleLayout.h"
#include "platform/files/FileSystem.h"
#include "platform/text/TextCodec.h"

#include <algorithm>
#include <optional>

namespace fs = std::filesystem;

namespace {

// C0 and C1 control characters and DEL (the text is UTF-8).
bool HasControlCharacter(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // In UTF-8, the C1 controls U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F, hence the
        // test of the second byte against 0xA0.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1) {
            return true;
        }
    }
    return false;
}

// Every character must survive the directory's Windows-1252 form unchanged.
bool FitsCodePage(const std::string& text)
{
    // A character with no Windows-1252 form comes back changed from the round trip, so the
    // comparison fails.
    return TextCodec::FromAnsi(TextCodec::ToAnsi(text)) == text;
}

// The folder with symbolic links resolved; an absolute path even where that fails.
fs::path RealPath(const fs::path& folder)
{
    std::error_code error;
    fs::path real = fs::canonical(folder, error);
    // On failure it falls back to the lexical absolute path, so a missing folder still gives a
    // base to compare against.
    return error ? fs::absolute(folder, error).lexically_normal() : real;
}

bool IsInside(const fs::path& path, const fs::path& folder)
{
    // This is a prefix test on path parts: /a/b contains /a/b/c, but neither /a/b itself nor
    // /a/bc.
    const auto [folderEnd, pathPart] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() && pathPart != path.end();
}

} // namespace

CSourcePath::CSourcePath(const fs::path& folder) : realFolder_(RealPath(folder)), resolver_(realFolder_)
{
}

CSourcePath::Verdict CSourcePath::Check(const std::string& written, SourceFile& found)
{
    // A spelling is judged only on its first Check; repeats reuse the verdict.
    const auto [known, added] = byName_.try_emplace(written);
    if (added) {
        known->second = Judge(written);
    }
    // For every other verdict, found is left untouched.
    if (known->second.verdict == Verdict::Packable || known->second.verdict == Verdict::NotRegular) {
        found = known->second.file;
    }
    return known->second.verdict;
}

CSourcePath::Judged CSourcePath::Judge(const std::string& written)
{
    if (written.empty()) {
        return {Verdict::Missing};
    }
    if (HasControlCharacter(written) || !FitsCodePage(written)) {
        return {Verdict::InvalidName};
    }
    const std::string memberName = ModuleDefinitionValues::MemberName(written);
    // The limit counts Windows-1252 bytes, the form the directory stores.
    if (TextCodec::ToAnsi(memberName).size() > PackedModuleLayout::kMaxNameLength) {
        return {Verdict::TooLong};
    }
    if (memberName == PackedModuleLayout::kDefinitionMember) {
        return {Verdict::Reserved};
    }
    std::string relative = written;
    // Backslashes become separators, so "art\tile.bmp" is read as the relative path art/tile.bmp.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const fs::path relativePath(relative);
    // Rejecting absolute paths and any ".." part keeps the lexical path below the folder; where
    // links lead is checked later in JudgeFile.
    if (relativePath.is_absolute() ||
        std::any_of(relativePath.begin(), relativePath.end(), [](const fs::path& part) { return part == ".."; })) {
        return {Verdict::Outside};
    }
    // A missing, empty or hidden file counts as missing.
    const std::string fileName = relativePath.filename().string();
    if (fileName.empty() || fileName.front() == '.') {
        return {Verdict::Missing};
    }
    fs::path path;
    switch (resolver_.Resolve(relativePath, path)) {
    case CPathResolver::Result::Missing: return {Verdict::Missing};
    case CPathResolver::Result::Ambiguous: return {Verdict::Ambiguous};
    case CPathResolver::Result::Found: break;
    }
    // This second cache means that different spellings resolving to one path share one file
    // judgement.
    const auto [known, added] = byFile_.try_emplace(path.native());
    if (added) {
        known->second = JudgeFile(path);
    }
    return known->second;
}

CSourcePath::Judged CSourcePath::JudgeFile(const fs::path& path)
{
    // The first status does not follow links, so it shows whether the path is a link; only then is
    // the target's status read.
    std::optional<PathStatus> status = FileSystem::Status(path.native(), false);
    const bool link = status && status->Link;
    if (link) {
        status = FileSystem::Status(path.native(), true);
    }
    if (!status) {
        return {Verdict::Missing};
    }
    std::error_code error;
    fs::path real;
    if (link) {
        // canonical fails when the link's target does not exist, which ends in Missing below.
        real = fs::canonical(path, error);
    } else if (const fs::path& folder = RealFolderOf(path.parent_path()); !folder.empty()) {
        // A file that is no link lies where its folder really is.
        real = folder / path.filename();
    }
    if (error || real.empty()) {
        return {Verdict::Missing};
    }
    if (!IsInside(real, realFolder_)) {
        return {Verdict::Outside};
    }
    // Never opened: a pipe would keep the compiler waiting for a writer.
    if (!status->Regular) {
        return {Verdict::NotRegular,
                {.real = real.string(), .kind = FileSystem::KindOf(fs::status(real, error).type())}};
    }
    // This runs after the regular-file test, so an empty pipe or device is reported by its kind
    // rather than as missing.
    if (status->Length == 0) {
        return {Verdict::Missing};
    }
    return {Verdict::Packable, {.real = real.string(), .length = status->Length, .kind = {}}};
}

const fs::path& CSourcePath::RealFolderOf(const fs::path& folder)
{
    const auto [known, added] = realFolders_.try_emplace(folder.native());
    if (added) {
        // Empty where it cannot be resolved.
        std::error_code error;
        known->second = fs::canonical(folder, error);
    }
    return known->second;
}

std::string CSourcePath::Reason(Verdict verdict)
{
    switch (verdict) {
    case Verdict::InvalidName: return "Invalid file name.";
    case Verdict::TooLong: return "File name is too long.";
    case Verdict::Outside: return "File is outside the definition's folder.";
    case Verdict::Reserved: return "File name is reserved.";
    case Verdict::Ambiguous: return "File name matches more than one file.";
    case Verdict::NotRegular: return "File is not a regular file.";
    case Verdict::Packable:
    case Verdict::Missing: break;
    }
    // Packable and Missing both fall through to an empty reason.
    return "";
}
