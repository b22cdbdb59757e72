#pragma once
// The persistence manager: the one place that writes and reads game files. A game file is
// the signature "QX01", the module id as a short string, the Long length of the game
// record and the record as one zlib stream, padded with zeros to a multiple of 4 bytes.
// Game files are untrusted: an open either gives a whole game or fails with a reason and
// changes nothing; a save either replaces the file whole or leaves the old one as it was.
#include "core/CGameLimits.h"
#include "core/IPersistMgr.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGame;

class CPersistMgr final : public IPersistMgr {
public:
    // Saves and opens games of up to maxRecordLength bytes of record; the program keeps the
    // game's own limit (CGameLimits), and a test may set a bound that a small game reaches.
    explicit CPersistMgr(std::int32_t maxRecordLength = CGameLimits::kMaxRecordLength)
        : maxRecordLength_(maxRecordLength)
    {
    }

    bool SaveCurrentGame() override;
    bool SaveCurrentGameAs() override;
    bool AbandonCurrentGame() override;
    std::string ContextIdFromFile(const std::string& path) override;
    std::shared_ptr<CGame> FileToGame(const std::string& path) override;
    std::shared_ptr<CGame> OpenGameFile(const std::string& path) override;
    bool LoadGameFromFile(const std::string& path) override;
    std::string SelectFileToOpen() override;
    std::string FailureReason() const override { return failureReason_; }

private:
    bool Save(bool alwaysChooseFile);
    bool ChooseSaveFile(CGame& game) const;
    // The whole file image of the game, whose record takes at most recordLength bytes; raises
    // when the game cannot be written.
    std::vector<std::byte> BuildFileImage(CGame& game, std::int64_t recordLength) const;
    // How a write ended: the file written; nothing written, since a map of the game came back
    // empty while the game was gathered (the game keeps the loss for the windows to tell);
    // nothing written, since the game holds more than a game file can (no fault of the
    // disk); or nothing written for a reason.
    enum class WriteEnd { Written, MapLost, PastRecordLimit, Failed };
    // Writes the game to its file; on failure, why, with the file's name.
    WriteEnd WriteGameFile(CGame& game, std::string& failure) const;
    // The Open dialog's filter over the loaded modules.
    std::string OpenFilter() const;
    // The folder, when it exists, else the setting's, else the current folder.
    std::string InitialDir(const std::string& preferred) const;
    // Keeps the last folder of game files; a setting that cannot be stored costs nothing.
    void StoreLastDir(const std::string& folder) const;
    std::shared_ptr<CGame> Fail(const std::string& path, const std::string& reason);

    const std::int32_t maxRecordLength_;
    // Why the last open failed, for the caller's message.
    std::string failureReason_;
};
