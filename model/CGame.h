#pragma once
// The open game: an ordered list of map groups, one of them active, with the game's name,
// remarks, file and count of unsaved changes. The model raises no events and records no
// undo steps; its callers do both.
#include "core/CGameLimits.h"
#include "core/CVector.h"
#include "model/CMapLoss.h"
#include "platform/files/FileSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CInputStream;
class CMap;
class CMapGroup;
class COutputStream;
class IToken;

class CGame {
public:
    CGame();
    ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // Called once right after creation; a game read from a record takes its id from it.
    void Constructor(const std::string& id);

    const std::string& Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& Remarks() const { return remarks_; }
    void SetRemarks(const std::string& remarks) { remarks_ = remarks; }
    // The file the game was last opened from or saved to, split as ParsePath splits it.
    const std::string& File() const { return file_; }
    void SetFile(const std::string& file) { file_ = file; }
    const std::string& Extension() const { return extension_; }
    void SetExtension(const std::string& extension) { extension_ = extension; }
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& directory) { directory_ = directory; }
    // The file's whole path: folder, name, "." and extension.
    std::string FilePath() const { return directory_ + file_ + "." + extension_; }
    // The count of unsaved changes; any value is stored as given.
    int Dirty() const { return dirty_; }
    void SetDirty(int dirty) { dirty_ = dirty; }

    // A map of the game has come back empty: counted as a change, and kept until the windows
    // have told the user.
    void NoteMapLoss(CMapLoss loss);
    // The losses not told yet, oldest first; from now on they count as told.
    std::vector<CMapLoss> TakeUntoldMapLosses() { return std::exchange(untoldMapLosses_, {}); }
    // How many maps the game has lost so far (read through a CMapLossWatch).
    int MapLossCount() const { return mapLossCount_; }

    // An open or a save has just read or written the game's file whole: it holds the game as
    // it stands, every map included. Maps added later are not in it.
    void NoteFileHoldsGame();
    // The file that holds the game as the program last read or wrote it, while it is still
    // as the program left it; "" when there is none. A Save As that wrote nothing leaves the
    // file the game came from, whatever name the game carries since.
    std::string FileHoldingGame() const;
    // The file the program last read the game from or wrote it to, whether or not it is still
    // as the program left it; "" when there is none.
    const std::string& LastGameFile() const { return fileHoldingGame_; }

    std::shared_ptr<CMapGroup> ActiveMapGroup() const { return activeMapGroup_; }
    std::shared_ptr<CMapGroup> GroupById(const std::string& id) const;
    std::shared_ptr<CMapGroup> GroupByMapId(const std::string& mapId) const;
    // Searches the groups from the newest to the oldest.
    std::shared_ptr<CMap> MapById(const std::string& id) const;
    std::int32_t GetMapCount() const;
    // Makes the group active and shows its newest map; the old group keeps its lock.
    void SwitchTo(const std::shared_ptr<CMapGroup>& group);
    // The group list itself: callers add and remove groups through it.
    CVector<CMapGroup>& MapGroups() { return *mapGroups_; }
    const CVector<CMapGroup>& MapGroups() const { return *mapGroups_; }

    // The current module's token with that id, or empty (also while no module is current).
    std::shared_ptr<IToken> TokenById(const std::string& id) const;

    // Writes the game record (version 2), locking each map while it is written.
    void SaveTo(COutputStream& stream);
    // The bytes SaveTo writes at most, found without writing them or reading a cache file:
    // a map whose cache file turns out to be damaged comes back empty and writes less.
    std::int64_t RecordLength() const;
    // What the game takes as its limits count it (CGameLimits), found without writing it or
    // reading a cache file.
    CGameSize Size() const;
    // Reads a game record of version 2 or 1 against the current module's token list: a
    // game is read only while its module is current. A malformed record, or no current
    // module, raises a RuntimeError, and a game past what the program opens a CGameLimits,
    // before its maps, units or arrows are made; either leaves the game as it was. The
    // maps a group does not show go to their cache files as they are read.
    void RestoreFrom(CInputStream& stream);

private:
    std::string id_;
    std::string name_;
    std::string remarks_;
    std::string file_;
    std::string extension_;
    std::string directory_;
    int dirty_ = 0;
    int mapLossCount_ = 0;
    std::string fileHoldingGame_;
    // The file as the program left it.
    std::optional<FileStamp> fileStamp_;
    std::vector<CMapLoss> untoldMapLosses_;
    std::unique_ptr<CVector<CMapGroup>> mapGroups_;
    std::shared_ptr<CMapGroup> activeMapGroup_;
};
