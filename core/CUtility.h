#pragma once
// The shared toolbox: the program's folders, generated ids, searching and sorting lists
// by id and name, file and folder tests, path splitting and a never-decreasing timestamp.
// Folders are returned with a trailing "/".
#include "core/CString.h"
#include "core/CVector.h"
#include "core/IHasName.h"
#include "core/IHasUniqueId.h"
#include "platform/MonotonicClock.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

class CUtility {
public:
    explicit CUtility(std::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());

    // The program folder: $KORVEL_HOME, else the executable's folder when writable,
    // else $XDG_DATA_HOME/korvel (default ~/.local/share/korvel).
    std::string GetAppPath() const;
    std::string GetCurrentPath() const;
    std::string GetModuleDir() const;
    std::string GetUserModuleDir() const;
    std::string GetCacheDir() const;
    // The cache folder holds the state of the user's games: whoever creates it makes it
    // 0700, and every file in it is 0600. Creates the folder when it is missing; false
    // when it cannot be made.
    bool BuildCacheDir() const;
    // Writes a file of the cache folder whole through a temporary file, mode 0600 and
    // without waiting for the disk (nothing reads it after a restart); false on failure,
    // which leaves any older file as it was.
    bool WriteCacheFile(const std::string& path, std::span<const std::byte> bytes) const;
    std::string GetTempDir() const;
    // The Windows folder; there is none here, so "".
    std::string GetWindowsDir() const;

    // 32 upper-case hexadecimal digits of a new GUID.
    std::string GenerateId() const;

    // Position of the first item whose id equals the id exactly; 0 when none.
    template <class T>
    int SearchById(const CVector<T>& list, const std::string& id) const
    {
        if constexpr (HasFixedId<T>) {
            // The list's own index finds the item; only its position takes a pass, without
            // comparing ids.
            const auto found = list.FindById(id);
            return found ? list.IndexOf(found) : 0;
        } else {
            int position = 0;
            for (const auto& item : list) {
                ++position;
                if (item && static_cast<const IHasUniqueId&>(*item).UniqueId() == id) {
                    return position;
                }
            }
            return 0;
        }
    }

    // Position of the first item whose name equals the name exactly; 0 when none.
    template <class T>
    int SearchByName(const CVector<T>& list, const std::string& name) const
    {
        for (int i = 1; i <= list.Count(); ++i) {
            if (const auto item = list.Item(i); item && static_cast<const IHasName&>(*item).Name() == name) {
                return i;
            }
        }
        return 0;
    }

    // Sorts by name ignoring case as TextCodec compares (a selection sort: equal names keep
    // no guaranteed order).
    template <class T>
    void SortByName(CVector<T>& list) const
    {
        for (int i = 1; i <= list.Count(); ++i) {
            std::string minimum = static_cast<const IHasName&>(*list.Item(i)).Name();
            for (int j = i; j <= list.Count(); ++j) {
                const std::string name = static_cast<const IHasName&>(*list.Item(j)).Name();
                if (TextCodec::CompareIgnoringCase(minimum, name) > 0) {
                    list.Swap(j, i);
                    minimum = name;
                }
            }
        }
    }

    // The item under the key, or an empty reference.
    template <class T>
    std::shared_ptr<T> LookupItem(const std::string& key, const std::map<std::string, std::shared_ptr<T>>& items) const
    {
        const auto found = items.find(key);
        return found == items.end() ? nullptr : found->second;
    }

    // Creates a new empty file "QX…" (mode 0600) in the temporary folder, or in the given
    // folder; "" when none could be created.
    std::string CreateTempFile() const;
    std::string CreateTempFile(const std::string& folder) const;
    // Writes the program's custom resources first .. first + count - 1, one after the
    // other, to the file; false when a resource is missing or the file cannot be written.
    bool ResDataToFile(const std::string& path, int first, int count) const;

    // A regular file (hidden ones included); never raises.
    bool FileExists(const std::string& path) const;
    // An existing folder, with or without a trailing "/"; never raises.
    bool DirExists(const std::string& path) const;
    // Creates every missing level; false when the folder already existed or a level failed.
    bool BuildDirectory(const std::string& path) const;
    // Names of the plain, non-hidden files matching a path with wildcards in its last part,
    // ascending ignoring case; names equal but for case in byte order.
    std::shared_ptr<CVector<CString>> GetDirListing(const std::string& pathSpec) const;

    // False when the name holds any of \ / : * ? " < > | &.
    bool ValidName(const std::string& name) const;
    // Splits a path into its folder (with its trailing "/"), name and extension.
    void ParsePath(const std::string& path, std::string& folder, std::string& name, std::string& extension) const;
    float HimetricToTwips(float value) const { return value * 0.567f; }
    // A picture's HIMETRIC length in screen pixels of 15 twips, the nearest whole number,
    // a half to the even one.
    std::int32_t HimetricToPixels(int himetric) const;

    // Seconds with millisecond resolution from a 32-bit millisecond tick count, carried
    // across the count's wrap; never decreases.
    double GetTimestamp();

private:
    std::shared_ptr<const MonotonicClock> clock_;
    bool timestampStarted_ = false;
    std::int64_t lastTicks_ = 0;          // milliseconds, as the 32-bit counter read
    std::int64_t accumulatedTicks_ = 0;   // milliseconds
};
