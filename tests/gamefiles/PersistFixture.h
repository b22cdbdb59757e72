#pragma once
// A root for the game-file tests: the real persistence manager, action manager and file
// dialogs over scripted dialog services, a module list of the test's choosing and a
// current module whose one token is "INF".
#include "core/CVector.h"
#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/dialogs/ScriptedFileDialog.h"
#include "platform/dialogs/ScriptedMessageBox.h"
#include "support/TempDir.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CGame;

// A module that answers the facts it is given and offers the tokens it is given.
class ListedModule final : public IGameContext {
public:
    struct Facts {
        std::string id;
        std::string fileExtension = "qxf";
        std::string fileCaption = "Zentavo Game Files";
        bool userDefined = false;
    };
    explicit ListedModule(Facts facts, std::shared_ptr<CVector<IToken>> tokens = nullptr);

    std::string Id() const override { return facts_.id; }
    std::string Caption() const override { return facts_.id; }
    std::shared_ptr<::Picture> Picture() const override { return nullptr; }
    std::string FontName() const override { return "Arial"; }
    float FontSize() const override { return 8.0f; }
    bool HasTransparentLabel() const override { return false; }
    std::string MultiplierPrefix() const override { return "x"; }
    std::int32_t LabelForeColor() const override { return 65535; }
    std::int32_t LabelBackColor() const override { return 0; }
    std::int32_t LabelMovedColor() const override { return 65280; }
    std::string FileExtension() const override { return facts_.fileExtension; }
    std::string FileCaption() const override { return facts_.fileCaption; }
    void Initialize(std::shared_ptr<CModuleDefinition>, std::shared_ptr<CResFileMgr>) override {}
    void Activate(IProgressMonitor&) override {}
    void Deactivate() override {}
    void Dispose() override {}
    std::shared_ptr<CGame> CreateDefaultGame() override { return nullptr; }
    std::shared_ptr<::Picture> MapPicture() const override { return nullptr; }
    std::int32_t MapWidth() const override { return -1; }
    std::int32_t MapHeight() const override { return -1; }
    std::shared_ptr<ImageList> PalletImgLst() const override { return nullptr; }
    std::shared_ptr<ImageList> DragImgLst() const override { return nullptr; }
    bool IsUserDefined() const override { return facts_.userDefined; }
    std::shared_ptr<ImageList> UnitImgLst() const override { return nullptr; }
    std::shared_ptr<CVector<IToken>> Tokens() const override { return tokens_; }
    std::shared_ptr<CVector<IActionTool>> CustomTools() const override { return nullptr; }
    std::shared_ptr<CVector<IActionTool>> CustomActions() const override { return nullptr; }

private:
    Facts facts_;
    std::shared_ptr<CVector<IToken>> tokens_;
};

// The loaded modules as a plain list, translating the ids of the given pairs.
class ModuleList final : public IContextMgr {
public:
    void Constructor(IProgressMonitor&) override {}
    void Dispose() override {}
    std::string TranslateExternalId(const std::string& id) const override;
    std::string TranslateInternalId(const std::string& id) const override;
    std::shared_ptr<IGameContext> Context(std::int32_t position) const override { return modules.at(position - 1); }
    std::int32_t ContextCount() const override { return static_cast<std::int32_t>(modules.size()); }
    std::int32_t PosOfContext(const std::string& id) const override;

    std::vector<std::shared_ptr<IGameContext>> modules;
    std::map<std::string, std::string> legacyIds; // three-letter id -> full id
};

class PersistFixture {
public:
    // Games of up to maxRecordLength bytes of record are saved and opened.
    explicit PersistFixture(std::int32_t maxRecordLength = CGameLimits::kMaxRecordLength);
    ~PersistFixture();
    PersistFixture(const PersistFixture&) = delete;
    PersistFixture& operator=(const PersistFixture&) = delete;

    IPersistMgr& Persist() const { return *GetApp()->PersistMgr(); }
    // Makes a module with that id and its one token current.
    void MakeCurrent(const std::string& moduleId, const std::string& tokenId = "INF");
    // Makes the game current, kept in the file "<file>.qxf" of the folder; that file's path.
    std::string MakeCurrentGame(const std::shared_ptr<CGame>& game, const std::string& file);

    TempDir folder;
    std::shared_ptr<ScriptedMessageBox> messages = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ScriptedFileDialog> files = std::make_shared<ScriptedFileDialog>();
    std::shared_ptr<ModuleList> moduleList = std::make_shared<ModuleList>();

private:
    std::string previousHome_;
};
