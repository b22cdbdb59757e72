/*
 * Builds the list of modules at start-up. Constructor reads the modules folder ("*.qxm") as
 * installed and the user-modules folder ("*.xkd") as user-defined, sorts each group by name and
 * appends the installed group before the user group. Each file is read through one CResFileMgr. An
 * installed file whose name was entered with AddBuiltIn becomes a built-in module; any other file
 * is judged by its definition header. The id pairs entered with AddBuiltIn translate short ids to
 * full ids and back. Positions in the list are 1-based, as CVector counts them.
 */
#include "games/CContextMgr.h"

#include "core/CDebug.h"
#include "core/CProgramFolders.h"
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "games/CStandardGame.h"
#include "games/CUserDefinedGame.h"
#include "model/IGameContext.h"
#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"
#include "platform/files/FileSystem.h"
#include "platform/text/TextCodec.h"

#include <exception>
#include <utility>

namespace {

// Called once for each module that enters a group; a skipped or duplicate file gets no status
// line.
void Report(IProgressMonitor& monitor, const IGameContext& module)
{
    monitor.UpdateStatus("Module '" + module.Caption() + "' was loaded...", 0.1f);
}

} // namespace

void CContextMgr::AddBuiltIn(const std::string& fileName, const std::string& oldId, const std::string& id,
                             BuiltInMaker maker)
{
    // The key is lower-cased, as LoadBuiltInModule lowers the file name it looks up, so "Game.QXM"
    // and "game.qxm" find the same maker; a repeated name replaces the maker but appends its id
    // pair again, and both translations return the first pair that matches.
    builtIns_[TextCodec::Lower(fileName)] = std::move(maker);
    legacyIds_.emplace_back(oldId, id);
}

void CContextMgr::Constructor(IProgressMonitor& monitor)
{
    monitor.UpdateStatus("Searching for Games...", 0.2f);
    CVector<CGameCtxInfo> installed;
    CVector<CGameCtxInfo> user;
    // Only the installed pass may yield built-in modules; the user pass never consults builtIns_.
    LoadFolder(CProgramFolders::GetModuleDir(), "*.qxm", true, installed, monitor);
    LoadFolder(CProgramFolders::GetUserModuleDir(), "*.xkd", false, user, monitor);
    SortByName(installed);
    SortByName(user);
    // Installed modules take positions 1 to installed.Count(), and user modules follow them.
    for (auto* group : {&installed, &user}) {
        for (int i = 1; i <= group->Count(); ++i) {
            modules_.AddItem(group->Item(i));
        }
    }
}

void CContextMgr::LoadFolder(const std::string& folder, const std::string& pattern, bool installed,
                             CVector<CGameCtxInfo>& group, IProgressMonitor& monitor)
{
    for (const std::string& name : FileSystem::ListFiles(folder, pattern)) {
        std::shared_ptr<CGameCtxInfo> record;
        try {
            auto reader = std::make_shared<CResFileMgr>(name, folder, GetApp()->Zlib());
            // A built-in hit skips the definition path entirely; any other file falls through to
            // LoadDefinitionModule, which may also return null.
            record = installed ? LoadBuiltInModule(reader) : nullptr;
            if (!record) {
                record = LoadDefinitionModule(reader, installed);
            }
        } catch (const std::exception& failure) {
            // A damaged module never keeps the others from loading.
            GetApp()->Trace()->DenoteMethod("Module file " + folder + name + " skipped: " + failure.what());
            continue;
        }
        // A zero from SearchById means the id is not yet in this group, so the first file listed
        // with an id wins and later ones are dropped without a trace; ids are compared only within
        // one group.
        if (record && SearchById(group, record->Id) == 0) {
            group.AddItem(record);
            Report(monitor, *record->Context);
        }
    }
}

std::shared_ptr<CGameCtxInfo> CContextMgr::LoadBuiltInModule(const std::shared_ptr<CResFileMgr>& reader) const
{
    const auto maker = builtIns_.find(TextCodec::Lower(reader->FileName()));
    if (maker == builtIns_.end()) {
        return nullptr;
    }
    auto record = std::make_shared<CGameCtxInfo>();
    record->DefinitionDir = reader->CacheDir();
    record->ResourceFileMgr = reader;
    record->SourceFile = reader->FileName();
    record->SourceDir = reader->Directory();
    record->Context = maker->second();
    // A built-in module gets no definition, only the reader; its caption and id come from the
    // module object, so it is initialized before they are read.
    record->Context->Initialize(nullptr, reader);
    record->SetName(record->Context->Caption());
    record->Id = record->Context->Id();
    // The short id paired with this full id by AddBuiltIn, or the id itself when no pair has it.
    record->OldId = TranslateInternalId(record->Id);
    return record;
}

std::shared_ptr<CGameCtxInfo> CContextMgr::LoadDefinitionModule(const std::shared_ptr<CResFileMgr>& reader,
                                                                bool installed) const
{
    auto record = std::make_shared<CGameCtxInfo>();
    record->ResourceFileMgr = reader;
    record->SourceDir = reader->Directory();
    record->SourceFile = reader->FileName();
    record->DefinitionDir = reader->CacheDir();
    // The header is read from the module file itself, no further than it goes: a module
    // costs what its header costs at start-up, whatever its definition holds after it.
    record->ModuleDef = std::make_shared<CModuleDefinition>();
    // A header that does not load gives null, and LoadFolder then skips the file without a trace
    // line.
    if (!record->ModuleDef->LoadHeader(reader)) {
        return nullptr;
    }
    // The kind must match the folder: a file from the modules folder must have game_info_ex, and a
    // file from the user folder must not; a mismatch is traced and skipped.
    if (record->ModuleDef->IsQxm() != installed) {
        GetApp()->Trace()->DenoteMethod(
            "Module file " + reader->Directory() + reader->FileName() +
            " skipped: " + (installed ? "its definition has no game_info_ex" : "its definition has game_info_ex"));
        return nullptr;
    }
    if (installed) {
        record->Context = std::make_shared<CStandardGame>();
    } else {
        record->Context = std::make_shared<CUserDefinedGame>();
    }
    record->Context->Initialize(record->ModuleDef, reader);
    record->Id = record->ModuleDef->Id();
    record->SetName(record->ModuleDef->Title());
    return record;
}

void CContextMgr::Dispose()
{
    // Only the module objects are disposed; the records stay in modules_, so Context still returns
    // them afterwards.
    for (int i = 1; i <= modules_.Count(); ++i) {
        modules_.Item(i)->Context->Dispose();
    }
}

std::string CContextMgr::TranslateExternalId(const std::string& id) const
{
    // A linear search from the front; an id that matches no short id, a full id included, comes
    // back unchanged.
    for (const auto& [legacy, full] : legacyIds_) {
        if (id == legacy) {
            return full;
        }
    }
    return id;
}

// The reverse of TranslateExternalId: a full id gives its short id, and any other id comes back
// unchanged.
std::string CContextMgr::TranslateInternalId(const std::string& id) const
{
    for (const auto& [legacy, full] : legacyIds_) {
        if (id == full) {
            return legacy;
        }
    }
    return id;
}

std::shared_ptr<IGameContext> CContextMgr::Context(std::int32_t position) const
{
    // The position runs from 1 to ContextCount(); it is not checked here.
    return modules_.Item(position)->Context;
}

std::int32_t CContextMgr::PosOfContext(const std::string& id) const
{
    // Zero when no module has the id, the same result LoadFolder tests for.
    return SearchById(modules_, id);
}
