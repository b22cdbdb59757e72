#pragma once
// The module manager: finds the module files at start-up, creates and initializes one
// module for each usable file and keeps them for the whole run, first those of the
// modules folder, then those of the user-modules folder, each group by title. A file that
// fails in any way is skipped and the search goes on.
#include "core/CVector.h"
#include "core/IContextMgr.h"
#include "modules/CGameCtxInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CResFileMgr;

class CContextMgr final : public IContextMgr {
public:
    // Makes the module object of one built-in module class.
    using BuiltInMaker = std::function<std::shared_ptr<IGameContext>()>;

    // Enters a built-in module class under its installed file name (compared in lower
    // case), with the three-letter id that its game files carry for its full id; called
    // before Constructor.
    void AddBuiltIn(const std::string& fileName, const std::string& oldId, const std::string& id, BuiltInMaker maker);

    void Constructor(IProgressMonitor& monitor) override;
    void Dispose() override;
    std::string TranslateExternalId(const std::string& id) const override;
    std::string TranslateInternalId(const std::string& id) const override;
    std::shared_ptr<IGameContext> Context(std::int32_t position) const override;
    std::int32_t ContextCount() const override { return modules_.Count(); }
    std::int32_t PosOfContext(const std::string& id) const override;

private:
    // Loads every file of the folder that matches the pattern into the group.
    void LoadFolder(const std::string& folder, const std::string& pattern, bool installed, CVector<CGameCtxInfo>& group,
                    IProgressMonitor& monitor);
    std::shared_ptr<CGameCtxInfo> LoadBuiltInModule(const std::shared_ptr<CResFileMgr>& reader) const;
    // A definition module of the wanted kind: installed ("qxm") or user-defined ("xkd").
    std::shared_ptr<CGameCtxInfo> LoadDefinitionModule(const std::shared_ptr<CResFileMgr>& reader,
                                                       bool installed) const;

    CVector<CGameCtxInfo> modules_;
    std::map<std::string, BuiltInMaker> builtIns_;
    // The three-letter ids of the built-in modules and their full ids.
    std::vector<std::pair<std::string, std::string>> legacyIds_;
};
