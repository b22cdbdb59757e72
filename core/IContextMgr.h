#pragma once
// The module manager as the root and every layer see it: it finds and loads the game
// modules once at start-up, keeps them in one list for the whole run and translates the
// three-letter ids that games of the built-in modules store. The module layer implements
// it; the root only holds it, starts it and disposes it.
#include <cstdint>
#include <memory>
#include <string>

class IGameContext;
class IProgressMonitor;

class IContextMgr {
public:
    virtual ~IContextMgr() = default;
    // Finds and loads every module, reporting each on the monitor. Called once.
    virtual void Constructor(IProgressMonitor& monitor) = 0;
    // Disposes every loaded module, in list order. Called once, at shutdown.
    virtual void Dispose() = 0;
    // A three-letter id of a built-in module gives its full id; any other id is returned.
    virtual std::string TranslateExternalId(const std::string& id) const = 0;
    // The reverse: the full id of a built-in module gives its three-letter id.
    virtual std::string TranslateInternalId(const std::string& id) const = 0;
    // The module at a 1-based position; outside 1 .. ContextCount raises "Out Of Bounds".
    virtual std::shared_ptr<IGameContext> Context(std::int32_t position) const = 0;
    virtual std::int32_t ContextCount() const = 0;
    // The 1-based position of the module with exactly that id, 0 when none has it.
    virtual std::int32_t PosOfContext(const std::string& id) const = 0;
};
