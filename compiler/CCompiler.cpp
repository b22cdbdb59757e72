#include "compiler/CCompiler.h"

#include "core/CRecordTokens.h"
#include "core/CStartingGameCheck.h"
#include "core/ModuleDefinitionHeader.h"
#include "core/ModuleDefinitionValues.h"
#include "core/PackedModuleLayout.h"
#include "platform/files/FileSystem.h"
#include "platform/files/MappedFile.h"
#include "platform/files/TempFile.h"
#include "platform/pictures/MetafileSignature.h"
#include "platform/runtime/ErrorDetail.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMaxLong = std::numeric_limits<std::int32_t>::max();

// The largest directory that a definition can ask for is one the reader accepts: three
// pictures for every token, the board and New Game pictures, the initial game and the
// definition, each a member of its own under the longest name, after the count.
constexpr std::int64_t kMaxMembers = 3 * std::int64_t{ModuleDefinitionValues::kMaxTokens} + 4;
static_assert(4 + kMaxMembers * (PackedModuleLayout::kMinEntryLength + PackedModuleLayout::kMaxNameLength) <=
              PackedModuleLayout::kMaxDirectoryLength);

// The packed members are written to their temporary file in blocks of about this length.
constexpr std::size_t kWriteBlockLength = std::size_t{1} << 20;

// Reports quote the definition, which can hold lines of any length: each text is cut to
// its first characters.
constexpr std::size_t kExcerptCharacters = 400;

std::string Excerpt(const std::string& text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kExcerptCharacters) {
            return text.substr(0, i) + "...";
        }
    }
    return text;
}

// "<count> <what>, at most <limit>": the context of a refusal of something too large.
std::string Beyond(std::int64_t count, const std::string& what, std::int64_t limit)
{
    return std::to_string(count) + " " + what + ", at most " + std::to_string(limit);
}

std::string Trimmed(const std::string& text)
{
    return ModuleDefinitionValues::Trim(text);
}

// The text of the named child element; "" when there is none.
std::string ChildText(const XmlElement& parent, const char* name)
{
    const auto child = parent.Child(name);
    return child ? child->Text() : std::string();
}

bool EqualsIgnoringCase(const std::string& left, const std::string& right)
{
    return TextCodec::CompareIgnoringCase(left, right) == 0;
}

// What lies at the path, a link followed; nothing when nothing is there or its name is
// hidden (such files and folders do not count).
std::optional<fs::file_type> VisibleEntry(const std::string& path)
{
    std::error_code error;
    const std::string name = fs::path(path).filename().string();
    if (path.empty() || name.empty() || name.front() == '.') {
        return std::nullopt;
    }
    const fs::file_type type = fs::status(path, error).type();
    if (error || type == fs::file_type::not_found || type == fs::file_type::none) {
        return std::nullopt;
    }
    return type;
}

std::int32_t CheckedLong(std::int64_t value, const char* source)
{
    if (value < 0 || value > kMaxLong) {
        throw RuntimeError(Errors::Overflow, source);
    }
    return static_cast<std::int32_t>(value);
}

// Reads the file, which must hold exactly length bytes, into the buffer.
void ReadExactly(const std::string& path, std::uint8_t* buffer, std::int64_t length, const char* source)
{
    if (FileSystem::ReadExactly(path, {buffer, static_cast<std::size_t>(length)}) != ExactRead::Done) {
        throw RuntimeError(Errors::PathFileAccess, source, path);
    }
}

std::int64_t FileLength(const std::string& path, const char* source)
{
    std::error_code error;
    const auto length = fs::file_size(path, error);
    if (error) {
        throw RuntimeError(Errors::PathFileAccess, source, path);
    }
    return static_cast<std::int64_t>(length);
}

} // namespace

CCompiler::CCompiler(std::string documentType) : documentType_(std::move(documentType))
{
}

CCompiler::~CCompiler()
{
    DeleteTempFiles();
}

bool CCompiler::CompilerMain(const std::vector<std::string>& arguments)
{
    bool ok = InspectCommandLine(arguments) && ReadModuleDef() && BuildFileList();
    ok = ok && PackFiles() && PackHeaders() && MergeResources();
    if (ok) {
        resultMessage_ = "'" + outputBase_ + "." + outputExtension_ + "' was successfully created.";
    }
    DeleteTempFiles();
    return ok;
}

std::string CCompiler::TerminalText() const
{
    std::string text = resultMessage_;
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text + "\n";
}

std::string CCompiler::Title()
{
    return "Quenmark Zentavo " + std::to_string(KORVEL_VERSION_MAJOR) + "." + std::to_string(KORVEL_VERSION_MINOR) +
           " XKD Compiler";
}

bool CCompiler::InspectCommandLine(const std::vector<std::string>& arguments)
{
    return Trap("InspectCommandLine", [&] {
        // The shell has already split the command line: the first argument is the path
        // whole, blanks included. A path still wrapped in double quotes is unwrapped.
        const std::string line = Trimmed(arguments.empty() ? std::string() : arguments.front());
        if (TextCodec::CharacterCount(line) < 5) {
            ReportFailure("Invalid command line was found.", "InspectCommandLine", line, -1);
            return false;
        }
        std::string path = line;
        if (line.front() == '"') {
            if (const std::size_t close = line.find('"', 1); close != std::string::npos) {
                path = line.substr(1, close - 1);
            }
        }
        const auto entry = VisibleEntry(path);
        if (!entry) {
            ReportFailure("File not found.", "InspectCommandLine", path, -1);
            return false;
        }
        // The definition is there but cannot be read as one: it is no file of bytes.
        if (*entry != fs::file_type::regular) {
            ReportFailure(CSourcePath::Reason(CSourcePath::Verdict::NotRegular), "InspectCommandLine",
                          path + ": " + FileSystem::KindOf(*entry), -1);
            return false;
        }
        std::string name;
        std::string extension;
        FileSystem::ParsePath(path, sourceFolder_, name, extension);
        if (!EqualsIgnoringCase(extension, "xml")) {
            ReportFailure("Invalid file specified.", "InspectCommandLine", extension, -1);
            return false;
        }
        outputBase_ = name;
        outputExtension_ = "xkd";
        inputFile_ = name + "." + extension;
        // Paths in the definition and the output are taken relative to the definition's
        // folder; the working folder stays as it is.
        sourcePath_ = std::make_unique<CSourcePath>(sourceFolder_.empty() ? fs::path(".") : fs::path(sourceFolder_));
        return true;
    });
}

bool CCompiler::ReadModuleDef()
{
    return Trap("ReadModuleDef", [&] {
        if (documentType_.empty()) {
            throw RuntimeError(Errors::ResourceNotFound, "CCompiler.ReadModuleDef");
        }
        const std::string path = sourceFolder_ + inputFile_;
        // A definition longer than the main program reads back is refused before it is read
        // and the parser spends several times its size in memory. Its stored form, the root
        // element in the system code page, is held to the same bound once it is made.
        const std::int64_t length = FileLength(path, "CCompiler.ReadModuleDef");
        if (length > PackedModuleLayout::kMaxDefinitionLength) {
            ReportFailure("File is too large.", "ReadModuleDef",
                          Beyond(length, "bytes", PackedModuleLayout::kMaxDefinitionLength), -1);
            return false;
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        ReadExactly(path, bytes.data(), static_cast<std::int64_t>(bytes.size()), "CCompiler.ReadModuleDef");
        const std::string text =
            XmlDocument::DecodeFileText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        XmlParseError error;
        document_ = XmlDocument::Parse(documentType_, text, error);
        if (!document_) {
            ReportFailure(error.Reason(), "ReadModuleDef", error.SourceText(), error.Line());
            return false;
        }
        root_ = document_->Root();
        return CountsFit() && PictureSidesFit() && KeysFit();
    });
}

bool CCompiler::BuildFileList()
{
    return Trap("BuildFileList", [&] {
        const auto child = [](const std::shared_ptr<XmlElement>& element, const char* name) {
            return element ? element->Child(name) : nullptr;
        };
        if (!AddFileFromNode(child(child(root_, "board_settings"), "board_image"), "Image file missing.",
                             "board_image in board_settings", PictureUse::Whole())) {
            return false;
        }
        if (const auto gameInfoEx = child(root_, "game_info_ex")) {
            if (!AddFileFromNode(child(gameInfoEx, "new_game_image"), "Image file missing.",
                                 "new_game_image in game_info_ex", PictureUse::Shown(0, 0))) {
                return false;
            }
            outputExtension_ = "qxm";
        }
        // The drag list's pictures are 32 pixels square.
        const std::pair<const char*, PictureUse> images[] = {
            {"pallet_image", ListPictureUse("pallet_img_width", "pallet_img_height")},
            {"drag_image", PictureUse::Shown(32, 32)},
            {"map_image", ListPictureUse("map_image_width", "map_image_height")}};
        for (const auto& token : TokenElements()) {
            const std::string tokenId = token->Attribute("token_id");
            for (const auto& [image, use] : images) {
                if (!AddFileFromNode(child(token, image), "Image file missing.", std::string(image) + " in " + tokenId,
                                     use)) {
                    return false;
                }
            }
        }
        const auto initialSetup = child(root_, "initial_setup_wbf");
        if (initialSetup && !initialSetup->Text().empty() &&
            !AddFileFromNode(initialSetup, "Initial setup file missing.", "initial_setup_wbf")) {
            return false;
        }

        // The definition itself, as the module reader will parse it back.
        definitionTempFile_ = TempFile::Create(FileSystem::TempDir());
        if (!definitionTempFile_) {
            throw RuntimeError(Errors::PathFileAccess, "CUtility.CreateTempFile");
        }
        const std::string definitionText = root_->SerializeAnsi();
        if (!HeaderFound(definitionText) || !StoredWithinLimits(definitionText)) {
            return false;
        }
        if (!definitionTempFile_->Write(std::as_bytes(std::span(definitionText)))) {
            throw RuntimeError(Errors::PathFileAccess, "CCompiler.BuildFileList");
        }
        auto definition = std::make_shared<CFile>();
        definition->Name = definitionTempFile_->Path();
        definition->ExportAs = PackedModuleLayout::kDefinitionMember;
        fileList_.AddItem(definition);

        for (const auto& file : fileList_) {
            const auto [known, added] = lengths_.try_emplace(file->Name);
            if (added) {
                known->second = FileLength(file->Name, "CCompiler.BuildFileList");
            }
            const std::int64_t length = known->second;
            if (length == 0) {
                throw RuntimeError(Errors::PathFileAccess, "CCompiler.BuildFileList", file->Name);
            }
            // The main program reads the definition whole within a bound of its own.
            const std::int64_t most = file->ExportAs == PackedModuleLayout::kDefinitionMember
                                          ? PackedModuleLayout::kMaxDefinitionLength
                                          : PackedModuleLayout::kMaxMemberLength;
            if (length > most) {
                ReportFailure("File is too large.", "BuildFileList",
                              file->ExportAs + ": " + Beyond(length, "bytes", most), -1);
                return false;
            }
            file->OrigSize = static_cast<std::int32_t>(length);
        }
        if (initialSetup && !initialSetup->Text().empty() && !StartingGameFits(initialSetup->Text())) {
            return false;
        }
        SortFileList();
        return true;
    });
}

bool CCompiler::StartingGameFits(const std::string& written)
{
    // The file the member was found in, whose length the list has judged.
    const std::string& path = fileOfMember_.at(ModuleDefinitionValues::MemberKey(written));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(lengths_.at(path)));
    ReadExactly(path, bytes.data(), static_cast<std::int64_t>(bytes.size()), "CCompiler.StartingGameFits");
    std::vector<CRecordTokens::Token> tokens;
    for (const auto& token : TokenElements()) {
        tokens.push_back({token->Attribute("token_id"), token->Attribute("token_type") == "Arrow"});
    }
    const auto fault =
        CStartingGameCheck::Check(bytes, Trimmed(written), ModuleId(), CRecordTokens(std::move(tokens)), zlib_);
    if (fault) {
        ReportFailure(fault->Reason, "BuildFileList", fault->Context, -1);
    }
    return !fault;
}

std::string CCompiler::ModuleId() const
{
    const auto gameId = root_->Child("game_id");
    const auto text = [&gameId](const char* name) { return gameId ? ChildText(*gameId, name) : std::string(); };
    return ModuleDefinitionValues::ModuleId(root_->Child("game_info_ex") != nullptr, text("unique_id"),
                                            text("version"));
}

std::vector<std::shared_ptr<XmlElement>> CCompiler::TokenElements() const
{
    std::vector<std::shared_ptr<XmlElement>> tokens;
    const auto tabs = root_->Child("tabs");
    for (const auto& category : tabs ? tabs->Children("category") : std::vector<std::shared_ptr<XmlElement>>()) {
        const auto inCategory = category->Children("token");
        tokens.insert(tokens.end(), inCategory.begin(), inCategory.end());
    }
    return tokens;
}

bool CCompiler::HeaderFound(const std::string& definitionText)
{
    const auto header = ModuleDefinitionHeader::Read(documentType_, definitionText);
    if (!header.Root) {
        const std::string member(PackedModuleLayout::kDefinitionMember);
        ReportFailure(header.EndsBeyondBound ? "Header is too long." : header.FailureReason, "BuildFileList",
                      header.EndsBeyondBound ? ModuleDefinitionHeader::BeyondBoundReason(member) : member, -1);
        return false;
    }
    return true;
}

// The stored text writes what the code page lacks as references and escapes what the
// source may leave plain: it may cost the main program's parse more than the source did.
bool CCompiler::StoredWithinLimits(const std::string& definitionText)
{
    if (auto beyond = XmlDocument::BeyondLimits(documentType_, TextCodec::FromAnsi(definitionText))) {
        ReportFailure(beyond->Reason(), "BuildFileList",
                      std::string(PackedModuleLayout::kDefinitionMember) + " as stored, line " +
                          std::to_string(beyond->Line()),
                      -1);
        return false;
    }
    return true;
}

bool CCompiler::CountsFit()
{
    const auto tabs = root_->Child("tabs");
    const auto categories = tabs ? tabs->Children("category") : std::vector<std::shared_ptr<XmlElement>>();
    if (categories.size() > ModuleDefinitionValues::kMaxCategories) {
        ReportFailure(
            "Too many categories.", "ReadModuleDef",
            Beyond(static_cast<std::int64_t>(categories.size()), "categories", ModuleDefinitionValues::kMaxCategories),
            -1);
        return false;
    }
    std::int64_t tokens = 0;
    for (const auto& category : categories) {
        tokens += static_cast<std::int64_t>(category->Children("token").size());
    }
    if (tokens > ModuleDefinitionValues::kMaxTokens) {
        ReportFailure("Too many tokens.", "ReadModuleDef", Beyond(tokens, "tokens", ModuleDefinitionValues::kMaxTokens),
                      -1);
        return false;
    }
    return true;
}

bool CCompiler::PictureSidesFit()
{
    // The main program reads the sizes the same way and refuses the same ones.
    const auto settings = root_->Child("image_settings");
    for (const char* element : ModuleDefinitionValues::kPictureSides) {
        const auto side = settings ? settings->Child(element) : nullptr;
        if (!side) {
            continue; // the document type requires it
        }
        if (const auto refusal = ModuleDefinitionValues::PictureSideRefusal(
                element, ModuleDefinitionValues::WholeNumber(side->Text()))) {
            ReportFailure("Picture size cannot be shown.", "ReadModuleDef", *refusal, -1);
            return false;
        }
    }
    return true;
}

bool CCompiler::KeysFit()
{
    const auto fits = [this](const std::optional<ModuleDefinitionValues::TextFault>& fault) {
        if (fault) {
            ReportFailure(fault->Reason, "ReadModuleDef", fault->Context, -1);
        }
        return !fault;
    };
    if (root_->Child("game_id") && !fits(ModuleDefinitionValues::CheckKey("game_id", ModuleId()))) {
        return false;
    }
    std::vector<std::string> ids;
    for (const auto& token : TokenElements()) {
        const std::string& id = ids.emplace_back(token->Attribute("token_id"));
        if (!fits(ModuleDefinitionValues::CheckKey("token_id", id))) {
            return false;
        }
        // The label a text token gives its new units: a game file keeps it as a caption.
        if (token->Attribute("token_type") == "Text" &&
            !fits(ModuleDefinitionValues::CheckTextTokenLabel(id, ChildText(*token, "default_text"),
                                                              ChildText(*token, "caption")))) {
            return false;
        }
    }
    return fits(ModuleDefinitionValues::CheckTokenIds(ids));
}

const CCompiler::JudgedPicture& CCompiler::Judged(const std::string& path, const std::string& member)
{
    auto [judged, first] = judgedPictures_.try_emplace(path);
    if (!first) {
        return judged->second;
    }
    const MappedFile file(path, "CCompiler.BuildFileList");
    const auto bytes = file.Bytes();
    judged->second.metafile =
        MetafileSignature::Matches(bytes.first(std::min(bytes.size(), MetafileSignature::kLength)));
    if (judged->second.metafile) {
        return judged->second;
    }
    try {
        judged->second.header = PictureHeader::Read(bytes, member);
    } catch (const RuntimeError& error) {
        judged->second.unreadable = ErrorDetail(error, Errors::InvalidPicture); // why, and the member
    }
    return judged->second;
}

PictureUse CCompiler::ListPictureUse(const char* widthElement, const char* heightElement) const
{
    const auto settings = root_->Child("image_settings");
    const auto side = [&settings](const char* element) {
        const auto found = settings ? settings->Child(element) : nullptr;
        return found ? ModuleDefinitionValues::WholeNumber(found->Text()) : 0;
    };
    // Judged at the size the main program shows it: a palette picture larger than the
    // palette's room is shown scaled down within it.
    const auto shown = ModuleDefinitionValues::ShownPictureSize(side(widthElement), side(heightElement),
                                                                ModuleDefinitionValues::MostShownSide(widthElement));
    return PictureUse::Shown(shown.Width, shown.Height);
}

bool CCompiler::AddFileFromNode(const std::shared_ptr<XmlElement>& element, const std::string& missingReason,
                                const std::string& context, const std::optional<PictureUse>& pictureUse)
{
    if (!element) {
        ReportFailure(missingReason, "BuildFileList", context, -1);
        return false;
    }
    const std::string written = Trimmed(element->Text());
    CSourcePath::SourceFile found;
    const CSourcePath::Verdict verdict = sourcePath_->Check(written, found);
    if (verdict == CSourcePath::Verdict::NotRegular) {
        ReportFailure(CSourcePath::Reason(verdict), "BuildFileList", context + ": " + found.kind, -1);
        return false;
    }
    if (verdict != CSourcePath::Verdict::Packable) {
        ReportFailure(verdict == CSourcePath::Verdict::Missing ? missingReason : CSourcePath::Reason(verdict),
                      "BuildFileList", context, -1);
        return false;
    }
    if (pictureUse) {
        // The main program reads no metafile, shows only a whole picture that it can read,
        // and only when decoding it costs no more than its use allows.
        const std::string member = ModuleDefinitionValues::MemberName(written);
        const JudgedPicture& judged = Judged(found.real, member);
        if (judged.metafile) {
            ReportFailure("Metafiles are not supported.", "BuildFileList", context + ": " + member, -1);
            return false;
        }
        if (!judged.header) {
            ReportFailure("Picture cannot be read.", "BuildFileList", context + ": " + judged.unreadable, -1);
            return false;
        }
        if (const auto refusal = pictureUse->Refusal(*judged.header)) {
            ReportFailure("Picture cannot be shown.", "BuildFileList", context + ": " + *refusal, -1);
            return false;
        }
    }
    // Names that differ only in letter case or separators are one member, under the
    // spelling met first: they must name one file.
    const auto [first, added] = fileOfMember_.try_emplace(ModuleDefinitionValues::MemberKey(written), found.real);
    if (added) {
        auto file = std::make_shared<CFile>();
        file->Name = found.real;
        file->ExportAs = ModuleDefinitionValues::MemberName(written);
        lengths_.try_emplace(file->Name, found.length);
        fileList_.AddItem(file);
        return true;
    }
    std::error_code error;
    if (first->second != found.real && !fs::equivalent(first->second, found.real, error)) {
        ReportFailure("File name is used by another file.", "BuildFileList", context, -1);
        return false;
    }
    return true;
}

void CCompiler::SortFileList()
{
    // Ascending by ordinal comparison; the list holds one record per member.
    std::vector<std::shared_ptr<CFile>> files(fileList_.begin(), fileList_.end());
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& left, const auto& right) { return left->ExportAs < right->ExportAs; });
    SetFileList(files);
}

void CCompiler::SetFileList(const std::vector<std::shared_ptr<CFile>>& files)
{
    fileList_.Clear();
    for (const auto& file : files) {
        fileList_.AddItem(file);
        file->Index = fileList_.Count();
    }
}

bool CCompiler::PackFiles()
{
    return Trap("PackFiles", [&] {
        dataTempFile_ = TempFile::Create(FileSystem::TempDir());
        if (!dataTempFile_) {
            throw RuntimeError(Errors::PathFileAccess, "CUtility.CreateTempFile");
        }
        // Members are small and many: they reach the file in blocks rather than one write
        // each, and one too large for a block goes alone.
        std::vector<std::uint8_t> block;
        const auto write = [&](std::span<const std::uint8_t> bytes) {
            if (!dataTempFile_->Write(std::as_bytes(bytes))) {
                throw RuntimeError(Errors::PathFileAccess, "CCompiler.PackFiles");
            }
        };
        std::int64_t total = 0;
        for (const auto& file : fileList_) {
            // One member at a time: read whole, compress, write, release.
            COutputStream source;
            source.Constructor(file->OrigSize);
            const std::span<std::uint8_t> bytes(source.Address(), static_cast<std::size_t>(file->OrigSize));
            const ExactRead read = FileSystem::ReadExactly(file->Name, bytes);
            // A file judged before can have been replaced since, by a pipe too.
            if (read == ExactRead::NotAFile) {
                std::error_code error;
                const fs::file_type type = fs::status(file->Name, error).type();
                if (!error && type != fs::file_type::regular) {
                    ReportFailure(CSourcePath::Reason(CSourcePath::Verdict::NotRegular), "PackFiles",
                                  file->ExportAs + ": " + FileSystem::KindOf(type), -1);
                    return false;
                }
            }
            if (read != ExactRead::Done) {
                throw RuntimeError(Errors::PathFileAccess, "CCompiler.PackFiles", file->Name);
            }
            const auto packed = zlib_.Compact(source);
            if (!packed) {
                throw RuntimeError(Errors::InvalidProcedureCall, "CZlib.Compact", "compression failed");
            }
            const bool raw = packed->Size() >= file->OrigSize;
            const auto kept = raw ? source.Bytes() : packed->Bytes();
            file->Offset = CheckedLong(total + 1, "CCompiler.PackFiles");
            file->CompSize = CheckedLong(static_cast<std::int64_t>(kept.size()), "CCompiler.PackFiles");
            total = CheckedLong(total + file->CompSize, "CCompiler.PackFiles");
            if (block.size() + kept.size() > kWriteBlockLength) {
                write(block);
                block.clear();
            }
            if (kept.size() > kWriteBlockLength) {
                write(kept);
            } else {
                block.insert(block.end(), kept.begin(), kept.end());
            }
        }
        write(block);
        dataLength_ = total;
        return true;
    });
}

bool CCompiler::PackHeaders()
{
    return Trap("PackHeaders", [&] {
        COutputStream directory;
        directory.WriteLong(fileList_.Count());
        for (const auto& file : fileList_) {
            PackedModuleLayout::WriteEntry(directory, {file->ExportAs, file->Offset, file->CompSize, file->OrigSize});
        }
        const std::int32_t directoryLength = directory.Offset();
        directory.Resize(directoryLength, true);
        const auto packed = zlib_.Compact(directory);
        if (!packed) {
            throw RuntimeError(Errors::InvalidProcedureCall, "CZlib.Compact", "compression failed");
        }
        // Every position in the file must stay within a Long.
        CheckedLong(PackedModuleLayout::kHeaderLength + static_cast<std::int64_t>(packed->Size()) + dataLength_,
                    "CCompiler.PackHeaders");
        COutputStream header;
        header.Constructor(PackedModuleLayout::kHeaderLength);
        PackedModuleLayout::WriteHeader(header, {directoryLength, packed->Size()});
        header_.assign(header.Bytes().begin(), header.Bytes().end());
        header_.insert(header_.end(), packed->Bytes().begin(), packed->Bytes().end());
        return true;
    });
}

bool CCompiler::MergeResources()
{
    return Trap("MergeResources", [&] {
        if (FileLength(dataTempFile_->Path(), "CCompiler.MergeResources") != dataLength_) {
            throw RuntimeError(Errors::PathFileAccess, "CCompiler.MergeResources");
        }
        std::vector<std::uint8_t> module(header_.size() + static_cast<std::size_t>(dataLength_));
        std::memcpy(module.data(), header_.data(), header_.size());
        if (dataLength_ > 0) {
            ReadExactly(dataTempFile_->Path(), module.data() + header_.size(), dataLength_, "CCompiler.MergeResources");
        }
        // The whole module goes to a temporary file beside the target and is renamed over
        // it, so a failure leaves the previous module file as it was.
        if (!FileSystem::ReplaceFile(OutputPath(), std::as_bytes(std::span<const std::uint8_t>(module)))) {
            throw RuntimeError(Errors::PathFileAccess, "FileSystem.ReplaceFile", OutputPath());
        }
        return true;
    });
}

void CCompiler::ReportFailure(const std::string& reason, const std::string& location, const std::string& context,
                              int line)
{
    resultMessage_ = "\tCompile Failed!\r\rReason:  " + Excerpt(reason) + "\rLocation:  " + location;
    if (!context.empty()) {
        resultMessage_ += "\rContext:  " + Excerpt(context);
    }
    if (line != -1) {
        resultMessage_ += "\rLine:  " + std::to_string(line);
    }
}

bool CCompiler::Trap(const std::string& location, const std::function<bool()>& step)
{
    const auto report = [&](const RuntimeError& error) {
        ReportFailure("Error " + std::to_string(error.Number()) + " (" + error.Description() + ") was detected.",
                      location, "", -1);
    };
    try {
        return step();
    } catch (const RuntimeError& error) {
        report(error);
    } catch (const std::bad_alloc&) {
        report(RuntimeError(Errors::OutOfMemory, location));
    } catch (const fs::filesystem_error& error) {
        report(RuntimeError(Errors::PathFileAccess, location, error.code().message()));
    } catch (const std::exception& error) {
        report(RuntimeError(Errors::InvalidProcedureCall, location, error.what()));
    }
    return false;
}

void CCompiler::DeleteTempFiles()
{
    dataTempFile_.reset();
    definitionTempFile_.reset();
}

std::string CCompiler::OutputPath() const
{
    return sourceFolder_ + outputBase_ + "." + outputExtension_;
}
