/*
 * Saves the current game to a file and opens game files back into games, choosing the files
 * through the shared Save and Open dialogs. A game file holds the four signature bytes, then the
 * module id as a SmallString, then the record's unpacked length as a Long, then the compressed
 * record, zero-padded to a multiple of four bytes. Save asks for a file when it needs one, writes
 * under a wait pointer and reports any failure after that. FileToGame checks the file step by step
 * before it builds a game, and keeps the reason for a refusal in failureReason_. The last folder
 * used is kept in the configuration and offered next time.
 */
#include "gamefiles/CPersistMgr.h"

#include "actions/CActionMgr.h"
#include "actions/CWaitPointer.h"
#include "core/CConfiguration.h"
#include "core/CGui.h"
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CZlib.h"
#include "core/IContextMgr.h"
#include "core/MMain.h"
#include "gamefiles/COpenFileDlg.h"
#include "gamefiles/CSaveFileDlg.h"
#include "model/CGame.h"
#include "model/CMapLossWatch.h"
#include "model/IGameContext.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/PathInMessage.h"
#include "platform/text/TextCodec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <set>

namespace {

// Every game file starts with these bytes; HasSignature reads them back one at a time.
constexpr std::array<char, 4> kSignature = {'Q', 'X', '0', '1'};
// Signature, the id's length byte and the longest id.
constexpr std::int32_t kHeaderProbe = 4 + 1 + 255;
// A game file is a few hundred kilobytes at most; anything far beyond is no game file and
// is refused before it is read.
constexpr std::uintmax_t kMaxGameFileSize = 256u * 1024u * 1024u;
// What CFileDlg::Display returns when a file was chosen.
constexpr std::int32_t kChosen = 1;

const std::string kSaveFilter = "Zentavo Game Files  (*.qxf)|*.qxf";
// Written exactly like the pattern of kGameFileEntry, so FilterIndexOf preselects that entry in
// the Open dialog.
const std::string kOpenKey = "*.qxf;*.wbf";
const std::string kGameFileEntry = "Zentavo Map Files (*.qxf, *.wbf)|" + kOpenKey;
// The extension for a game that has none, and the one OpenFilter leaves out of the legacy list
// because kGameFileEntry already covers it.
const std::string kDefaultExtension = "qxf";
const std::string kSettingsSection = "CPersistMgr";
const std::string kLastDirKey = "LastDir";

// On a match the stream is left at the module id; the read stops at the first byte that differs.
bool HasSignature(CInputStream& stream)
{
    for (const char expected : kSignature) {
        if (stream.ReadByte() != static_cast<std::uint8_t>(expected)) {
            return false;
        }
    }
    return true;
}

// Every message box is titled with the application's name.
MessageBoxResult ShowMessage(const std::string& text, MessageBoxIcon icon, MessageBoxButtons buttons)
{
    MessageBoxRequest request;
    request.text = text;
    request.title = GetApp()->Name();
    request.icon = icon;
    request.buttons = buttons;
    return DialogServices::Messages()->Show(request);
}

} // namespace

bool CPersistMgr::SaveCurrentGame()
{
    return Save(false);
}

bool CPersistMgr::SaveCurrentGameAs()
{
    return Save(true);
}

// True when there is no game or the game was written. False when the file choice was cancelled or
// the write ended any other way. A game without a file or folder is always asked for one, as with
// Save As.
bool CPersistMgr::Save(bool alwaysChooseFile)
{
    const auto game = GetApp()->Game();
    if (!game) {
        return true;
    }
    if ((alwaysChooseFile || game->File().empty() || game->Directory().empty()) && !ChooseSaveFile(*game)) {
        return false;
    }
    std::string failure;
    // The wait pointer lives only inside the lambda, so the switch below runs after it is gone.
    const WriteEnd end = [this, &game, &failure] {
        // A large game takes seconds to write; its messages come once the pointer is back.
        const auto gui = GetApp()->Gui();
        const CWaitPointer wait(gui ? gui->MousePointer() : nullptr);
        return WriteGameFile(*game, failure);
    }();
    switch (end) {
    case WriteEnd::Written: break;
    // A lost map ends the save with nothing written and no message from here.
    case WriteEnd::MapLost: return false;
    case WriteEnd::PastRecordLimit:
        ShowMessage(failure, MessageBoxIcon::Exclamation, MessageBoxButtons::Ok);
        return false;
    case WriteEnd::Failed:
        ShowMessage("Disk write error!\n\n" + failure, MessageBoxIcon::Critical, MessageBoxButtons::Ok);
        return false;
    }
    // Only a written game is marked clean and has its action list cleared.
    game->SetDirty(0);
    game->NoteFileHoldsGame();
    if (const auto actions = GetApp()->ActionMgr()) {
        actions->Clear();
    }
    return true;
}

// True when the caller may go on: nothing to lose, the user declined to save, or the save
// succeeded. False on Cancel, on any other answer, or when the save fails.
bool CPersistMgr::AbandonCurrentGame()
{
    const auto game = GetApp()->Game();
    if (!game || game->Dirty() == 0) {
        return true;
    }
    switch (ShowMessage("The current game has been modified.  Do you want to save the changes to this game?",
                        MessageBoxIcon::Question, MessageBoxButtons::YesNoCancel)) {
    case MessageBoxResult::Yes: return SaveCurrentGame();
    case MessageBoxResult::No: return true;
    default: return false;
    }
}

// On a cancel the game's file is left untouched. Otherwise the game takes the chosen folder, name
// and extension, and that folder becomes the last one used.
bool CPersistMgr::ChooseSaveFile(CGame& game) const
{
    const auto dialog = GetApp()->Gui()->SaveFileDlg();
    // The extension is the dialog's key; the game's name is offered while it has no file yet.
    const std::string extension = game.Extension().empty() ? kDefaultExtension : game.Extension();
    const std::string name = game.File().empty() ? game.Name() : game.File();
    if (dialog->Display(kSaveFilter, extension, InitialDir(game.Directory()), name) != kChosen) {
        return false;
    }
    // The path is kept as the user chose it, letter case included.
    std::string folder;
    std::string file;
    std::string chosenExtension;
    FileSystem::ParsePath(dialog->SelPath(), folder, file, chosenExtension);
    game.SetFile(file);
    game.SetExtension(chosenExtension);
    game.SetDirectory(folder);
    StoreLastDir(folder);
    return true;
}

// Builds the whole file in memory. The record is written once into a stream sized for it and
// trimmed to what SaveTo wrote. It is then compressed and placed after the header. Throws when no
// module is current or when compression fails.
std::vector<std::byte> CPersistMgr::BuildFileImage(CGame& game, std::int64_t recordLength) const
{
    const auto context = GetApp()->Context();
    if (!context) {
        throw RuntimeError(Errors::ObjectNotSet, "CPersistMgr.BuildFileImage", "no game module is current");
    }
    // Room for the whole record at once: a stream that grows by doubling would take twice
    // the largest record while it copies itself.
    COutputStream record;
    record.Constructor(static_cast<std::int32_t>(recordLength));
    game.SaveTo(record);
    const std::int32_t length = record.Offset();
    record.Resize(length, true);
    const auto packed = GetApp()->Zlib()->Compact(record);
    if (!packed) {
        throw RuntimeError(Errors::OutOfMemory, "CPersistMgr.BuildFileImage", "the game could not be compressed");
    }
    COutputStream header;
    // Room for the signature, the longest id with its length byte, and the length Long.
    header.Constructor(kHeaderProbe + 4);
    for (const char signature : kSignature) {
        header.WriteByte(static_cast<std::uint8_t>(signature));
    }
    header.WriteSmallString(GetApp()->ContextMgr()->TranslateInternalId(context->Id()));
    header.WriteLong(length);

    const std::size_t headerLength = static_cast<std::size_t>(header.Offset());
    const std::size_t packedLength = packed->Bytes().size();
    // Rounded up to a multiple of four with a zero-filled tail: a 10-byte header and 21 packed
    // bytes make 31, stored as 32.
    std::vector<std::byte> image((headerLength + packedLength + 3) / 4 * 4, std::byte{0});
    std::memcpy(image.data(), header.Bytes().data(), headerLength);
    std::memcpy(image.data() + headerLength, packed->Bytes().data(), packedLength);
    return image;
}

// Writes the game to its FilePath and says how the write ended; failure gets the message for
// Failed and PastRecordLimit. The record size is checked against maxRecordLength_, the same bound
// that FileToGame applies to a stated length.
CPersistMgr::WriteEnd CPersistMgr::WriteGameFile(CGame& game, std::string& failure) const
{
    const std::string target = game.FilePath();
    const auto fail = [&failure, &target](const std::string& reason) {
        failure = "The game could not be saved to '" + PathInMessage(target) + "': " + reason;
        return WriteEnd::Failed;
    };
    const auto refuse = [&failure, &target](const std::string& limit) {
        failure = "The game was not saved to '" + PathInMessage(target) + "': " + limit + ".";
        return WriteEnd::PastRecordLimit;
    };
    // Refused before anything is built: a file that Open would refuse is never written.
    const CGameSize size = game.Size();
    if (size.recordBytes > maxRecordLength_) {
        return refuse("the game needs " + std::to_string(size.recordBytes) + " bytes, more than a game file holds (" +
                      std::to_string(maxRecordLength_) + " bytes)");
    }
    try {
        CGameLimits::RequireSavable(size, "CGame.SaveTo");
        // Watches the game while the image is built; a map lost meanwhile stops the write.
        const CMapLossWatch losses(&game);
        const auto image = BuildFileImage(game, size.recordBytes);
        // The file keeps the game as last saved, with the lost map's units and arrows.
        if (losses.MapLost()) {
            return WriteEnd::MapLost;
        }
        std::error_code error;
        // Nothing touches the target before this call, so a throw while building the image leaves
        // the target as it was.
        if (!FileSystem::ReplaceFile(target, image, {}, &error)) {
            return fail(error.message() + ".");
        }
    } catch (const CGameLimits& limit) {
        return refuse(limit.Limit());
    } catch (const RuntimeError& error) {
        return fail(error.Description() + ".");
    } catch (const std::exception& error) {
        return fail(std::string(error.what()) + ".");
    }
    // A target that was read-only is writable again, as a freshly saved file is.
    std::error_code ignored;
    // Errors are ignored because the game has already been written.
    std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                 ignored);
    StoreLastDir(game.Directory());
    return WriteEnd::Written;
}

// The module id of a game file, translated to its internal form, or "" when the file lacks the
// signature. The stream is built with kHeaderProbe, the most that the signature and the id take.
std::string CPersistMgr::ContextIdFromFile(const std::string& path)
{
    CInputStream stream;
    stream.Constructor(kHeaderProbe, path);
    if (!HasSignature(stream)) {
        return "";
    }
    return GetApp()->ContextMgr()->TranslateExternalId(stream.ReadSmallString());
}

// Each check returns null with its own reason: the file is not a readable regular file, it is too
// large, its read size differs or it has no signature, it belongs to another module, its stated
// length is beyond maxRecordLength_, it does not unpack to that length, or bytes are left after
// the game.
std::shared_ptr<CGame> CPersistMgr::FileToGame(const std::string& path)
{
    failureReason_.clear();
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(path, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
    if (!regular || error) {
        return Fail(path, "The file cannot be read.");
    }
    if (size > kMaxGameFileSize) {
        return Fail(path, "The file is too large to be a game file.");
    }
    CInputStream file;
    file.Constructor(-1, path);
    // The size read is compared with the size measured above; a file whose read length differs is
    // refused.
    if (file.Size() != static_cast<std::int32_t>(size) || !HasSignature(file)) {
        return Fail(path, "The file is not a game file.");
    }
    const std::string id = GetApp()->ContextMgr()->TranslateExternalId(file.ReadSmallString());
    const auto context = GetApp()->Context();
    // Module ids are compared without regard to letter case.
    if (!context || TextCodec::CompareIgnoringCase(id, context->Id()) != 0) {
        return Fail(path, "The file is a game of the module '" + id + "', which is not the current module.");
    }
    const std::int32_t length = file.ReadLong();
    if (length > maxRecordLength_) {
        return Fail(path, "The file is damaged: it states a game of " + std::to_string(length) +
                              " bytes, more than any game holds.");
    }
    try {
        // The file's bytes and the packed record go as soon as they are read: an open holds
        // the record and the game it builds, and little else.
        CInputStream packed;
        packed.ConstructFrom(file.Bytes().subspan(static_cast<std::size_t>(file.Offset())));
        file = CInputStream();
        // The inflater refuses a length the data cannot hold before it allocates, and any
        // stream that does not inflate to exactly that length.
        const auto record = GetApp()->Zlib()->Decompact(packed, length);
        packed = CInputStream();
        if (!record) {
            return Fail(path, "The file is damaged: its game does not unpack to the length it states.");
        }
        auto game = std::make_shared<CGame>();
        game->RestoreFrom(*record);
        // RestoreFrom must use the whole record; leftover bytes mean the stated length and the
        // game disagree.
        if (record->Remaining() > 0) {
            return Fail(path, "The file is damaged: " + std::to_string(record->Remaining()) +
                                  " bytes follow the end of its game.");
        }
        return game;
    } catch (const CGameLimits& refused) {
        return Fail(path, std::string(refused.Words()));
    } catch (const RuntimeError& failure) {
        return Fail(path, "The file is damaged: " + failure.Description());
    } catch (const std::bad_alloc&) {
        return Fail(path, "There is not enough memory to read it.");
    }
}

// Keeps the reason together with the path and returns null, so each refusal in FileToGame is a
// single return.
std::shared_ptr<CGame> CPersistMgr::Fail(const std::string& path, const std::string& reason)
{
    failureReason_ = "'" + PathInMessage(path) + "' cannot be opened. " + reason;
    return nullptr;
}

// FileToGame, plus the file's own folder, name and extension, so that a later Save writes back to
// the same file.
std::shared_ptr<CGame> CPersistMgr::OpenGameFile(const std::string& path)
{
    auto game = FileToGame(path);
    if (!game) {
        return nullptr;
    }
    std::string folder;
    std::string file;
    std::string extension;
    FileSystem::ParsePath(path, folder, file, extension);
    game->SetFile(file);
    game->SetDirectory(folder);
    game->SetExtension(extension);
    game->NoteFileHoldsGame();
    return game;
}

// Only a game that opened replaces the current one; on failure the current game stays.
bool CPersistMgr::LoadGameFromFile(const std::string& path)
{
    auto game = OpenGameFile(path);
    if (!game) {
        return false;
    }
    GetApp()->SetGame(std::move(game));
    return true;
}

// The game file entry comes first. When any built-in module has an extension of its own, one
// legacy entry follows listing all of them, then one entry per module. User-defined modules, the
// default extension and extensions repeated in any letter case are skipped. Modules are counted
// from 1.
std::string CPersistMgr::OpenFilter() const
{
    const auto modules = GetApp()->ContextMgr();
    std::string entries;
    std::string patterns;
    std::set<std::string> seen;
    for (std::int32_t i = 1; i <= modules->ContextCount(); ++i) {
        const auto module = modules->Context(i);
        const std::string extension = module->FileExtension();
        if (module->IsUserDefined() || extension == kDefaultExtension ||
            !seen.insert(TextCodec::Lower(extension)).second) {
            continue;
        }
        entries += "|" + module->FileCaption() + "  (*." + extension + ")|*." + extension;
        patterns += (patterns.empty() ? "*." : ";*.") + extension;
    }
    if (entries.empty()) {
        return kGameFileEntry;
    }
    // For modules with extensions a and b this gives the game entry, a legacy entry '*.a;*.b',
    // then one entry for each module.
    return kGameFileEntry + "|Legacy Zentavo Map Files|" + patterns + entries;
}

// Returns the chosen path as chosen, or "" on a cancel; the chosen folder becomes the last one
// used.
std::string CPersistMgr::SelectFileToOpen()
{
    const auto dialog = GetApp()->Gui()->OpenFileDlg();
    if (dialog->Display(OpenFilter(), kOpenKey, InitialDir(""), "") != kChosen) {
        return "";
    }
    StoreLastDir(dialog->SelDir());
    return dialog->SelPath();
}

// Returns the first folder that exists among the preferred one, the last one stored, and the
// current folder.
std::string CPersistMgr::InitialDir(const std::string& preferred) const
{
    if (!preferred.empty() && FileSystem::DirExists(preferred)) {
        return preferred;
    }
    const std::string last = GetApp()->Config()->GetValue(kSettingsSection, kLastDirKey, "");
    if (!last.empty() && FileSystem::DirExists(last)) {
        return last;
    }
    return FileSystem::CurrentDir();
}

void CPersistMgr::StoreLastDir(const std::string& folder) const
{
    GetApp()->Config()->SetValue(kSettingsSection, kLastDirKey, folder);
}
