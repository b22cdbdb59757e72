#include "ui/CToolsMenu.h"

#include "actions/CMethodTrace.h"
#include "actions/IActionTool.h"
#include "builtin/CBuiltInGames.h"
#include "core/CGui.h"
#include "core/CIdMaker.h"
#include "core/CInstallModTask.h"
#include "core/CProgramFolders.h"
#include "core/MMain.h"
#include "core/PackedModuleLayout.h"
#include "gamefiles/COpenFileDlg.h"
#include "model/IGameContext.h"
#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"
#include "platform/files/FileSystem.h"
#include "platform/text/PathInMessage.h"
#include "platform/text/TextCodec.h"
#include "ui/ProgramMessage.h"

#include <filesystem>
#include <optional>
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

// A module file that the user chose, and where it would be installed.
struct ModuleChoice {
    std::string path;     // as chosen, letter case included
    std::string folder;   // with the trailing "/"
    std::string fileName; // the file's own name
    // The file's name with its extension in lower case, or the name of the installed file
    // that it names in another letter case; and the module folder that takes files of that
    // extension, "" when the extension is none of a module's.
    std::string installName;
    std::string installFolder;
};

// The installed file that the name names in another letter case (the first in byte order,
// should there be several), or the name itself when it is there as it stands or nothing
// matches: modules are found whatever the case of their names, so a second file of the
// same name would sit beside the old one, which would stay in use.
std::string InstalledName(const std::string& folder, const std::string& name)
{
    std::string found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        if (candidate == name) {
            return name;
        }
        std::error_code typeError;
        if (TextCodec::CompareIgnoringCase(candidate, name) == 0 && it->is_regular_file(typeError) &&
            (found.empty() || candidate < found)) {
            found = candidate;
        }
    }
    return found.empty() ? name : found;
}

ModuleChoice ChoiceOf(const COpenFileDlg& dialog)
{
    ModuleChoice choice;
    choice.path = dialog.SelPath();
    choice.folder = dialog.SelDir();
    choice.fileName = std::filesystem::path(choice.path).filename().string();
    choice.installName = dialog.SelFile() + "." + dialog.SelExt();
    if (dialog.SelExt() == "qxm") {
        choice.installFolder = CProgramFolders::GetModuleDir();
    } else if (dialog.SelExt() == "xkd") {
        choice.installFolder = CProgramFolders::GetUserModuleDir();
    }
    if (!choice.installFolder.empty()) {
        choice.installName = InstalledName(choice.installFolder, choice.installName);
    }
    return choice;
}

// Both name the same folder, however the paths are written (links, "..").
bool SameFolder(const std::string& first, const std::string& second)
{
    std::error_code error;
    return std::filesystem::equivalent(first, second, error);
}

// Whether the program reads the definition of the module once it is installed as chosen:
// the module manager takes a file of a built-in module's name (a "qxm" file, so one of the
// modules folder) for that module, whatever definition it carries.
bool DefinitionIsRead(const ModuleChoice& choice)
{
    return !CBuiltInGames::IsModuleFile(choice.installName);
}

// Why the file cannot be read as a packed module file; nothing when it can. Its header and
// directory must be sound ("" when they are not: the reader's reason only names the file
// again), and the definition that it carries, when the program reads it, must read whole
// within the bounds of the definition reader, so that a module that the next start would
// drop is refused now, with the reason, rather than in silence.
std::optional<std::string> ModuleFileFault(const ModuleChoice& choice)
{
    std::shared_ptr<CResFileMgr> reader;
    try {
        reader = std::make_shared<CResFileMgr>(choice.fileName, choice.folder, GetApp()->Zlib());
    } catch (const std::exception&) {
        return "";
    }
    if (!DefinitionIsRead(choice) || !reader->HasMember(std::string(PackedModuleLayout::kDefinitionMember))) {
        return std::nullopt;
    }
    CModuleDefinition definition;
    if (!definition.LoadHeader(reader) || !definition.LoadBody()) {
        return definition.FailureReason();
    }
    return std::nullopt;
}

// The checks before anything is copied: a module file by its extension and its content,
// not in its module folder already, and, over an installed module, the user's consent.
bool MayInstall(const ModuleChoice& choice, const CMethodTrace& trace)
{
    if (choice.installFolder.empty()) {
        ShowProgramMessage("'" + PathInMessage(choice.fileName) +
                               "' is not a game module: only files ending in .qxm or .xkd can be "
                               "installed.",
                           MessageBoxIcon::Exclamation);
        return false;
    }
    if (SameFolder(choice.installFolder, choice.folder)) {
        trace.Denote("Directory is not valid");
        return false;
    }
    if (!FileSystem::FileExists(choice.path)) {
        trace.Denote("Module not found");
        return false;
    }
    if (const auto fault = ModuleFileFault(choice)) {
        std::string message = "'" + PathInMessage(choice.fileName) + "' cannot be read as a Zentavo module file";
        if (!fault->empty()) {
            message += ": " + *fault;
        }
        ShowProgramMessage(message.ends_with('.') ? message : message + ".", MessageBoxIcon::Exclamation);
        return false;
    }
    if (FileSystem::FileExists(choice.installFolder + choice.installName)) {
        trace.Denote("Module already exists");
        if (ShowProgramMessage(PathInMessage(choice.installName) + " already exists.\nDo you want to replace it?",
                               MessageBoxIcon::Exclamation, MessageBoxButtons::YesNo, 2) != MessageBoxResult::Yes) {
            return false;
        }
        trace.Denote("Overwriting Module");
    }
    return true;
}

// Copies the file into the cache folder and queues its installation for shutdown, when the
// copy replaces the installed module in one step. A copy that fails queues nothing.
void QueueInstallation(const ModuleChoice& choice, const CMethodTrace& trace)
{
    const auto app = GetApp();
    auto task = std::make_shared<CInstallModTask>();
    task->SourceFile = app->IdMaker()->GenerateId() + ".tmp";
    task->SourcePath = CProgramFolders::GetCacheDir();
    task->InstallFile = choice.installName;
    task->InstallPath = choice.installFolder;
    trace.Denote("Cache at " + task->SourcePath + task->SourceFile);
    const auto bytes = FileSystem::ReadFile(choice.path);
    if (!bytes || !CProgramFolders::WriteCacheFile(task->SourcePath + task->SourceFile, *bytes)) {
        trace.Denote("Error while caching Module");
        return;
    }
    app->ExecuteOnShutdown(task);
    ShowProgramMessage("You must restart Zentavo for these settings to take effect.", MessageBoxIcon::Exclamation);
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
        tools->Item(index)->Invoke(*RootPart(&CZentavo::ActionMgr));
    }
}

void CToolsMenu::InstallModule() const
{
    CMethodTrace trace(GetApp()->Trace().get(), "mwInstallModule_Click", "CToolsMenu");
    const auto app = GetApp();
    auto& dialog = *app->Gui()->OpenFileDlg();
    if (dialog.Display("Game Modules (*.qxm, *.xkd)|*.qxm;*.xkd", "*.qxm;*.xkd", FileSystem::CurrentDir(), "") != 1) {
        trace.Denote(" selected");
        return;
    }
    const ModuleChoice choice = ChoiceOf(dialog);
    trace.Denote(choice.path + " selected");
    if (MayInstall(choice, trace)) {
        QueueInstallation(choice, trace);
    }
}
