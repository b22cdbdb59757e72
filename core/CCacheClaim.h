#pragma once
// Which files of the cache folder a running program owns. A killed program leaves its map
// and module files behind, and several programs may share one program folder, so each
// running program lists every file it writes into the folder in a claim of its own: a
// hidden ".<id>.claim" file that it holds locked as long as it runs, naming each file
// before the file is made. At start, a program removes the files that no running program
// claims, then stakes its own claim; a clean end takes the claim away again.
#include <memory>
#include <string>
#include <unordered_set>

class ClaimFile;

class CCacheClaim {
public:
    ~CCacheClaim();
    CCacheClaim(const CCacheClaim&) = delete;
    CCacheClaim& operator=(const CCacheClaim&) = delete;

    // The program's start, before anything is written into the cache folder: makes the
    // folder ready, removes what no running program claims and stakes the program's claim,
    // through which every cache file written from then on is listed. The reason, for the
    // user, when the folder cannot be used (a link, a file, a folder of another user, or
    // one that cannot be made or written); nothing is written then. "" when all is well.
    static std::string StakeForProgram();
    // The program's clean end, once it has removed what it wrote into the cache folder:
    // removes whatever its claim still lists, then the claim itself.
    static void EndForProgram();
    // Lists a file of the cache folder in the program's claim before it is written; false
    // when it cannot be listed, and then it must not be written (a program starting
    // meanwhile could take it for a dead program's). Other paths, and any path while no
    // claim is staked, need no listing.
    static bool List(const std::string& path);
    // Removes the files of the program's naming that no running program claims: all of
    // them while no other program holds a claim on the folder, else those that the claims
    // of ended programs list; and the claims of ended programs. A temporary file of an
    // interrupted write goes once it is an hour old. Nothing else in the folder is touched.
    static void RemoveUnclaimed(const std::string& cacheDir);

    // A new claim on the folder (with its trailing "/"), held until it goes; nothing when
    // its file cannot be made.
    static std::unique_ptr<CCacheClaim> Stake(const std::string& cacheDir, const std::string& id);
    // Makes the claim the program's, through which List lists; an empty one ends that.
    static void Install(std::shared_ptr<CCacheClaim> claim);

    // Adds the name of a file in the claimed folder, once; false when it cannot be written.
    bool Add(const std::string& name);

private:
    CCacheClaim(std::string cacheDir, std::unique_ptr<ClaimFile> file);

    std::string cacheDir_;
    std::unique_ptr<ClaimFile> file_;
    std::unordered_set<std::string> listed_;
};
