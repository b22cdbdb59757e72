#pragma once
// The module manager's record of one loaded module: where its file lies, its ids and
// title, its two readers and the module object. Searched by id and sorted by name.
#include "core/IHasName.h"
#include "core/IHasUniqueId.h"

#include <memory>
#include <string>

class CModuleDefinition;
class CResFileMgr;
class IGameContext;

class CGameCtxInfo : public IHasName, public IHasUniqueId {
public:
    // The module's title (the built-in module's caption, else the definition's title),
    // by which the manager sorts its records.
    std::string Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string UniqueId() const override { return Id; }

    std::string SourceFile;    // the module file's name, as the folder listing gave it
    std::string SourceDir;     // its folder, with a trailing "/"
    std::string DefinitionDir; // the cache folder, with a trailing "/"
    std::string Id;
    std::string OldId; // the three-letter id of a built-in module, else ""
    std::shared_ptr<CResFileMgr> ResourceFileMgr;
    std::shared_ptr<CModuleDefinition> ModuleDef; // none for a built-in module
    std::shared_ptr<IGameContext> Context;

private:
    std::string name_;
};
