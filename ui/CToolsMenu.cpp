#include "ui/CToolsMenu.h"

#include "actions/CMethodTrace.h"
#include "actions/IActionTool.h"
#include "core/CGui.h"
#include "core/CInstallModTask.h"
#include "core/CUtility.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "model/files/COpenFileDlg.h"
#include "modules/CResFileMgr.h"
#include "platform/FileSystem.h"
#include "ui/ProgramMessage.h"

#include <filesystem>
#include <string>

namespace {

constexpr int kFirstToolItem = 4;
constexpr int kToolItems = 3;

// The current module's tools; empty while no module is current.
std::shared_ptr<CVector<IActionTool>> CurrentTools()
{
    const auto context = GetApp()->Context();
    return context ? context->CustomTools() : nullptr;
}

// The module folder that takes a module file of the extension (lower case); "" for none.
std::string InstallFolderFor(const std::string& extension)
{
    const auto& utility = *GetApp()->Utility();
    if (extension == "qxm") {
        return utility.GetModuleDir();
    }
    if (extension == "xkd") {
        return utility.GetUserModuleDir();
    }
    return "";
}

// Both name the same folder, however the paths are written (links, "..").
bool SameFolder(const std::string& first, const std::string& second)
{
    std::error_code error;
    return std::filesystem::equivalent(first, second, error);
}

// The file can be read as a packed module file: its header and directory are sound.
bool IsModuleFile(const std::string& folder, const std::string& name)
{
    try {
        const auto app = GetApp();
        CResFileMgr reader(name, folder, app->Utility(), app->Zlib());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void CToolsMenu::Constructor(const CVector<MenuItem>& items)
{
    TakeItem(items, 1, "&Tools");
    OnClick(TakeItem(items, 2, "&Install Module..."), [this] { InstallModule(); });
    // The separator and the tool items show only while the current module offers a tool.
    separator_ = TakeItem(items, 3, "-", false);
    for (int i = 1; i <= kToolItems; ++i) {
        const auto item = items.Item(kFirstToolItem + i - 1);
        toolItems_.AddItem(item);
        OnClick(item, [this, i] { InvokeCustomTool(i); });
    }
}

void CToolsMenu::NotifyOfNewContext()
{
    for (const auto& item : toolItems_) {
        item->SetVisible(false);
    }
    separator_->SetVisible(false);
    const auto tools = CurrentTools();
    if (!tools || tools->Count() == 0) {
        return;
    }
    separator_->SetVisible(true);
    const bool hasGame = GetApp()->Game() != nullptr;
    for (int i = 1; i <= tools->Count() && i <= toolItems_.Count(); ++i) {
        const auto item = toolItems_.Item(i);
        item->SetCaption(tools->Item(i)->Caption());
        item->SetVisible(true);
        item->SetEnabled(hasGame);
    }
}

void CToolsMenu::NotifyOfNewGame()
{
    const auto tools = CurrentTools();
    const bool hasGame = GetApp()->Game() != nullptr;
    for (int i = 1; tools && i <= tools->Count() && i <= toolItems_.Count(); ++i) {
        toolItems_.Item(i)->SetEnabled(hasGame);
    }
}

void CToolsMenu::InvokeCustomTool(int index) const
{
    const auto tools = CurrentTools();
    if (tools && index <= tools->Count()) {
        tools->Item(index)->Invoke();
    }
}

void CToolsMenu::InstallModule() const
{
    CMethodTrace trace("mwInstallModule_Click", "CToolsMenu");
    const auto app = GetApp();
    const auto& utility = *app->Utility();
    auto& dialog = *app->Gui()->OpenFileDlg();
    if (dialog.Display("Game Modules (*.qxm, *.xkd)|*.qxm;*.xkd", "*.qxm;*.xkd", utility.GetCurrentPath(), "") != 1) {
        trace.Denote(" selected");
        return;
    }
    // The installed name is the chosen file's own name with its extension in lower case;
    // the file itself is read under the name it has.
    const std::string chosen = dialog.SelPath();
    const std::string chosenName = std::filesystem::path(chosen).filename().string();
    const std::string installName = dialog.SelFile() + "." + dialog.SelExt();
    trace.Denote(chosen + " selected");

    const std::string installFolder = InstallFolderFor(dialog.SelExt());
    if (installFolder.empty()) {
        ShowProgramMessage("'" + chosenName + "' is not a game module: only files ending in .qxm or .xkd can be installed.",
                           MessageBoxIcon::Exclamation);
        return;
    }
    if (SameFolder(installFolder, dialog.SelDir())) {
        trace.Denote("Directory is not valid");
        return;
    }
    if (!utility.FileExists(chosen)) {
        trace.Denote("Module not found");
        return;
    }
    if (!IsModuleFile(dialog.SelDir(), chosenName)) {
        ShowProgramMessage("'" + chosenName + "' cannot be read as a Zentavo module file.",
                           MessageBoxIcon::Exclamation);
        return;
    }
    if (utility.FileExists(installFolder + installName)) {
        trace.Denote("Module already exists");
        if (ShowProgramMessage(installName + " already exits.\nDo you want to replace it?", MessageBoxIcon::Exclamation,
                               MessageBoxButtons::YesNo, 2) != MessageBoxResult::Yes) {
            return;
        }
        trace.Denote("Overwriting Module");
    }

    auto task = std::make_shared<CInstallModTask>();
    task->SourceFile = utility.GenerateId() + ".tmp";
    task->SourcePath = utility.GetCacheDir();
    task->InstallFile = installName;
    task->InstallPath = installFolder;
    trace.Denote("Cache at " + task->SourcePath + task->SourceFile);
    const auto bytes = FileSystem::ReadFile(chosen);
    if (!bytes || !utility.WriteCacheFile(task->SourcePath + task->SourceFile, *bytes)) {
        trace.Denote("Error while caching Module");
        return;
    }
    app->ExecuteOnShutdown(task);
    ShowProgramMessage("You must restart Zentavo for these settings to take effect.", MessageBoxIcon::Exclamation);
}
