#include "ui/CCommandLine.h"

#include "actions/CActionMgr.h"
#include "actions/CMethodTrace.h"
#include "actions/CWaitPointer.h"
#include "core/CGui.h"
#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/EventEntry.h"
#include "ui/CPreparedModule.h"
#include "ui/ProgramMessage.h"

#include <exception>

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The module id the file names, "" for a file that is no game file or cannot be read.
std::string ContextIdOf(const std::string& path)
{
    try {
        return GetApp()->PersistMgr()->ContextIdFromFile(path);
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace

std::string CCommandLine::Join(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) {
            line += ' ';
        }
        line += argument.find(' ') == std::string::npos ? argument : "\"" + argument + "\"";
    }
    return Trimmed(line);
}

std::string CCommandLine::ParseFileArgument(const std::string& line)
{
    if (line.size() < 5) {
        return "";
    }
    std::string candidate = line;
    if (candidate.front() == '"') {
        const auto closing = candidate.find('"', 1);
        if (closing == std::string::npos) {
            return "";
        }
        candidate = candidate.substr(1, closing - 1);
    }
    if (FileSystem::FileExists(candidate)) {
        return candidate;
    }
    const auto blank = candidate.find(' ');
    if (blank == std::string::npos) {
        return "";
    }
    candidate.resize(blank);
    return FileSystem::FileExists(candidate) ? candidate : "";
}

void CCommandLine::HandleCommandLine(const std::vector<std::string>& arguments)
{
    const CMethodTrace trace(GetApp() ? GetApp()->Trace().get() : nullptr, "HandleCommandLine", "MMain");
    const std::string line = Join(arguments);
    if (line.empty()) {
        return;
    }
    trace.Denote(line);
    const std::string path = ParseFileArgument(line);
    if (path.empty()) {
        return;
    }
    const std::string id = ContextIdOf(path);
    if (id.empty()) {
        return;
    }
    // Shown once the wait pointer has gone.
    if (!OpenGame(path, id)) {
        ShowInvalidGameFile(path, GetApp()->PersistMgr()->FailureReason());
    }
}

bool CCommandLine::OpenGame(const std::string& path, const std::string& id)
{
    const auto app = GetApp();
    const CWaitPointer wait(app->Gui()->MousePointer());
    const auto modules = app->ContextMgr();
    const int position = modules->PosOfContext(id);
    if (position == 0) {
        return true;
    }
    // In File > Open Game's order: the module is activated aside and the game read before
    // either becomes current, so that a file or a module that is refused leaves the program
    // as it started. A module that cannot be activated, or a game that fails in a window
    // after it was read, is reported as a failed command is; either way the program runs on.
    bool opened = true;
    EventEntry::Run([&] {
        const auto persist = app->PersistMgr();
        CPreparedModule prepared(modules->Context(position), [&persist, &path] { return persist->OpenGameFile(path); });
        if (!prepared.HasGame()) {
            opened = false;
            return;
        }
        app->SetGame(prepared.Commit(nullptr));
        app->EventMgr()->NotifyOfNewGame(nullptr);
    });
    return opened;
}
