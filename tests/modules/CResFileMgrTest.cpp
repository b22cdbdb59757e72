/*
 * Tests for CResFileMgr, the reader of a packed module file: a header, a deflated directory of
 * members, then the members' data. The constructor reads the directory, and UnpackFile extracts a
 * member to a hidden generated name in the program's cache folder, reuses it while it exists, and
 * deletes it when the reader is destroyed. Each test gets a fresh temporary folder, and the
 * fixture's Open writes module bytes there before constructing a reader that shares one CZlib.
 * Failures are checked through RuntimeError numbers: 53 for a missing file or member, 321 for
 * damaged bytes, 75 for a named pipe, 481 for a member that is not a picture. A file changed in
 * place while in use raises FileChangedInUse.
 */
#include "PackedFileBuilder.h"
#include "support/TestPictures.h"

#include "core/CProgramFolders.h"
#include "core/CZlib.h"
#include "modules/CResFileMgr.h"
#include "platform/files/FileChangedInUse.h"
#include "platform/runtime/RuntimeError.h"
#include "support/PathChanges.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Builder = PackedFileBuilder;

namespace {

// Gives the same bytes for the same seed, so kRawBytes is identical on every run and failures can
// be repeated.
std::string RandomBytes(std::size_t length, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(length, '\0');
    for (char& c : bytes) {
        // Keeps only the low 8 bits of each 32-bit draw.
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Lists the names directly inside a folder, without descending into subfolders, so the cache
// folder can be compared before and after a call.
std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    // The error_code overloads make a missing or unreadable folder give the names found so far, an
    // empty set at worst, instead of throwing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.insert(it->path().filename().string());
    }
    return names;
}

class CResFileMgrTest : public testing::Test {
protected:
    // The constructor reads the directory at once, so damaged bytes throw here rather than at the
    // first member read. Tests that need two readers at the same time pass distinct names so the
    // second write does not replace the first reader's file.
    std::unique_ptr<CResFileMgr> Open(const std::string& bytes, const std::string& name = "game.qxm")
    {
        folder_.WriteFile(name, bytes);
        return std::make_unique<CResFileMgr>(name, folder_.Path(), zlib_);
    }

    // The cache folder is shared by the whole process, not the temporary folder, so tests compare
    // it before and after a call instead of expecting it to be empty.
    std::string CacheDir() const { return CProgramFolders::GetCacheDir(); }

    TempDir folder_;
    // One inflater is shared by every reader that a test opens.
    std::shared_ptr<CZlib> zlib_ = std::make_shared<CZlib>();
};

const std::string kDefinition = "<module_def format_version=\"1\"><game_info/></module_def>";
// 3000 pseudo-random bytes, seed 7; stored as is, they serve as a member that is neither
// compressible text nor a picture.
const std::string kRawBytes = RandomBytes(3000, 7);

std::string SampleModule()
{
    // The flag is true for the three members stored deflated and false for raw.bin, which is
    // stored as is; the picture's name uses a backslash separator on purpose.
    return Builder::Module({{"a.txt", std::string(5000, 'a'), true},
                            {"module.def", kDefinition, true},
                            {"pics\\board.bmp", TestPictures::Bytes("BMP", 40, 30), true},
                            {"raw.bin", kRawBytes, false}});
}

} // namespace

TEST_F(CResFileMgrTest, CreatesTheCacheFolderAndKeepsItsArguments)
{
    const auto reader = Open(SampleModule());
    EXPECT_EQ(reader->FileName(), "game.qxm");
    EXPECT_EQ(reader->Directory(), folder_.Path());
    EXPECT_EQ(reader->CacheDir(), CacheDir());
    // Merely constructing a reader is enough for the cache folder to exist.
    EXPECT_TRUE(fs::is_directory(CacheDir()));
}

TEST_F(CResFileMgrTest, ExtractsRawAndCompressedMembersExactly)
{
    const auto reader = Open(SampleModule());
    // UnpackFile returns a name relative to the cache folder, so CacheDir() plus that name is the
    // extracted file's path.
    const std::string raw = reader->UnpackFile("raw.bin");
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + raw), kRawBytes);
    const std::string text = reader->UnpackFile("a.txt");
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + text), std::string(5000, 'a'));
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + reader->UnpackFile("module.def")), kDefinition);
}

TEST_F(CResFileMgrTest, ExtractedFilesAreHiddenGeneratedNamesInTheCacheFolder)
{
    const auto reader = Open(SampleModule());
    const std::string alias = reader->UnpackFile("module.def");
    // 37 characters: a leading dot, 32 generated characters, and ".tmp".
    ASSERT_EQ(alias.size(), 1u + 32u + 4u);
    EXPECT_EQ(alias.front(), '.');
    EXPECT_EQ(alias.substr(33), ".tmp");
    // With no slash, the extracted file stays directly inside the cache folder whatever the
    // member's own name contains.
    EXPECT_EQ(alias.find('/'), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(CacheDir() + alias));
}

TEST_F(CResFileMgrTest, LookupIgnoresCaseAndTheKindOfSeparator)
{
    const auto reader = Open(SampleModule());
    EXPECT_NE(reader->UnpackFile("PICS\\Board.BMP"), "");
    // Both separators lead to the same extracted file, so the second call reuses the first one's
    // alias.
    EXPECT_EQ(reader->UnpackFile("pics/board.bmp"), reader->UnpackFile("pics\\board.bmp"));
    EXPECT_NE(reader->UnpackFile("Module.Def"), "");
    // The member is stored here with a forward slash and found by a backslash query, so both the
    // stored and the asked name are normalised.
    const auto slashed = Open(Builder::Module({{"art/unit.gif", "x", false}}), "slashed.qxm");
    EXPECT_NE(slashed->UnpackFile("ART\\Unit.gif"), "");
}

TEST_F(CResFileMgrTest, MissingNamesGiveNothingWhereverTheySort)
{
    const auto reader = Open(SampleModule());
    // These names fall before the first member, between members, as a prefix of pics\board.bmp,
    // just past raw.bin and after the last member, so each edge of the lookup is tried.
    for (const char* name : {"", "0.txt", "b.txt", "pics", "raw.bin2", "zzz"}) {
        EXPECT_EQ(reader->UnpackFile(name), "") << name;
    }
    // With one entry, that member is both first and last, which tests the same edges on the
    // smallest directory.
    const auto single = Open(Builder::Module({{"m.bin", "x", false}}), "single.qxm");
    for (const char* name : {"a", "m.bi", "m.bin0", "z"}) {
        EXPECT_EQ(single->UnpackFile(name), "") << name;
    }
    EXPECT_EQ(single->UnpackFile("M.BIN").empty(), false);
    // A directory whose count is 0 opens without error and finds nothing.
    const auto empty = Open(Builder::File(Builder::Long(0), ""), "empty.qxm");
    EXPECT_EQ(empty->UnpackFile("module.def"), "");
}

TEST_F(CResFileMgrTest, ReusesTheExtractedFileUntilItIsDeleted)
{
    const auto reader = Open(SampleModule());
    const std::string first = reader->UnpackFile("a.txt");
    // While the extracted file exists, the same alias is returned and nothing is written again.
    EXPECT_EQ(reader->UnpackFile("a.txt"), first);
    fs::remove(CacheDir() + first);
    const std::string second = reader->UnpackFile("a.txt");
    // Once the file is gone, a new alias is generated and the member is extracted afresh.
    EXPECT_NE(second, first);
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + second), std::string(5000, 'a'));
}

TEST_F(CResFileMgrTest, DestroyingTheReaderDeletesExactlyWhatItExtracted)
{
    // Created here because the foreign file is written before any reader exists.
    fs::create_directories(CacheDir());
    const std::string foreign = CacheDir() + "map.cache";
    std::ofstream(foreign) << "kept";
    auto reader = Open(SampleModule());
    const std::string a = reader->UnpackFile("a.txt");
    const std::string definition = reader->UnpackFile("module.def");
    auto other = Open(SampleModule(), "other.qxm");
    const std::string othersFile = other->UnpackFile("a.txt");

    reader.reset();
    EXPECT_FALSE(fs::exists(CacheDir() + a));
    EXPECT_FALSE(fs::exists(CacheDir() + definition));
    // The foreign file and the other reader's extraction survive, so destruction removes only this
    // reader's own files.
    EXPECT_EQ(FilesIn(CacheDir()), (std::set<std::string>{"map.cache", othersFile}));
}

TEST_F(CResFileMgrTest, UnpackImageLoadsThePictureAndLeavesNoFile)
{
    // Beyond 16 MiB, a member is decoded through a file of the cache folder.
    const auto reader = Open(Builder::Module({{"pics\\board.bmp", TestPictures::Bytes("BMP", 40, 30), true},
                                              {"big.bmp", TestPictures::Bytes("BMP", 2400, 2400), true}}));
    // Taken before any decoding, so any temporary file used for the large picture must be gone by
    // the end of each row.
    const auto before = FilesIn(CacheDir());
    const struct {
        const char* name;
        int side;
    } rows[] = {{"PICS\\board.bmp", 40}, {"big.bmp", 2400}};
    for (const auto& row : rows) {
        const auto picture = reader->UnpackImage(row.name);
        ASSERT_NE(picture, nullptr) << row.name;
        EXPECT_EQ(picture->Width(), row.side) << row.name;
        EXPECT_EQ(FilesIn(CacheDir()), before) << row.name;
    }
}

TEST_F(CResFileMgrTest, UnpackImageOfAMissingOrNonPictureMemberRaisesAndLeavesNoFile)
{
    const auto reader = Open(SampleModule());
    const auto before = FilesIn(CacheDir());
    try {
        reader->UnpackImage("missing.bmp");
        FAIL() << "a missing member must raise";
    } catch (const RuntimeError& error) {
        // 53 is raised for a missing member, before anything is read.
        EXPECT_EQ(error.Number(), 53);
    }
    try {
        reader->UnpackImage("raw.bin");
        FAIL() << "random bytes are no picture";
    } catch (const RuntimeError& error) {
        // 481 is raised for bytes that decode as no picture, and the cache folder is left as it
        // was in both cases.
        EXPECT_EQ(error.Number(), 481);
    }
    EXPECT_EQ(FilesIn(CacheDir()), before);
}

TEST_F(CResFileMgrTest, AMissingModuleFileFailsTheConstructor)
{
    try {
        CResFileMgr reader("absent.qxm", folder_.Path(), zlib_);
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 53);
        // The source names the directory loading step, so a missing module file fails there and
        // not at its first member.
        EXPECT_EQ(error.Source(), "CResFileMgr.LoadDirectory");
    }
}

// Files that the compiler never writes: each must fail the constructor with a clear error.
TEST_F(CResFileMgrTest, DamagedHeadersAndDirectoriesFailTheConstructor)
{
    // One entry with fields name, offset, stored size and unpacked size; offsets count from 1 into
    // the data, so offset 1 with 3 bytes covers all of "abc".
    const std::string goodDirectory = Builder::Directory({{"a.bin", 1, 3, 3}});
    const std::string packed = Builder::Deflate(goodDirectory);
    // A header is two 32-bit values: the directory's unpacked length, then its packed length,
    // followed by the packed directory and then the data.
    const auto header = [](std::size_t directory, std::size_t packedLength) {
        return Builder::Long(static_cast<std::int32_t>(directory)) +
               Builder::Long(static_cast<std::int32_t>(packedLength));
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case spoils one thing in an otherwise good file. For example, offset 2 with 3 stored
    // bytes needs bytes 2 to 4 of a 3-byte data area; 0x7FFFFFFF plus 3 overflows a 32-bit end; a
    // directory length of 2 cannot hold its 4-byte count.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"half a header", Builder::Long(17)},
        {"packed length beyond the file", header(goodDirectory.size(), packed.size() + 1) + packed + "abc"},
        {"negative packed length",
         Builder::Long(static_cast<std::int32_t>(goodDirectory.size())) + Builder::Long(-5) + packed + "abc"},
        {"zero packed length", header(goodDirectory.size(), 0) + packed + "abc"},
        {"huge directory length", header(0x7FFFFFF0, packed.size()) + packed + "abc"},
        {"directory length below a count", header(2, packed.size()) + packed + "abc"},
        {"directory longer than declared", header(goodDirectory.size() - 1, packed.size()) + packed + "abc"},
        {"directory shorter than declared", header(goodDirectory.size() + 1, packed.size()) + packed + "abc"},
        {"bad zlib stream", header(goodDirectory.size(), packed.size()) + std::string(packed.size(), '\x55') + "abc"},
        {"count beyond the directory", Builder::File(Builder::Long(1000) + goodDirectory.substr(4), "abc")},
        {"negative count", Builder::File(Builder::Long(-1) + goodDirectory.substr(4), "abc")},
        {"truncated entry", Builder::File(goodDirectory.substr(0, goodDirectory.size() - 2), "abc")},
        {"trailing bytes", Builder::File(goodDirectory + "xx", "abc")},
        {"offset 0", Builder::File(Builder::Directory({{"a.bin", 0, 3, 3}}), "abc")},
        {"member past the data", Builder::File(Builder::Directory({{"a.bin", 2, 3, 3}}), "abc")},
        {"offset overflow", Builder::File(Builder::Directory({{"a.bin", 0x7FFFFFFF, 3, 3}}), "abc")},
        {"stored longer than unpacked", Builder::File(Builder::Directory({{"a.bin", 1, 3, 2}}), "abc")},
        {"negative sizes", Builder::File(Builder::Directory({{"a.bin", 1, -3, -3}}), "abc")},
        {"unpacked size beyond the cap", Builder::File(Builder::Directory({{"a.bin", 1, 3, 0x7FFFFFFF}}), "abc")},
        {"empty name", Builder::File(Builder::Directory({{"", 1, 3, 3}}), "abc")},
        {"same name twice", Builder::File(Builder::Directory({{"a.bin", 1, 1, 1}, {"A.BIN", 2, 2, 2}}), "abc")},
    };
    for (const Case& item : cases) {
        folder_.WriteFile("bad.qxm", item.bytes);
        try {
            CResFileMgr reader("bad.qxm", folder_.Path(), zlib_);
            ADD_FAILURE() << item.what << " was accepted";
        } catch (const RuntimeError& error) {
            // Every case gives 321, and the description names the file so a player can tell which
            // module is damaged.
            EXPECT_EQ(error.Number(), 321) << item.what << ": " << error.what();
            EXPECT_NE(error.Description().find("bad.qxm"), std::string::npos) << item.what;
        }
    }
}

TEST_F(CResFileMgrTest, ADamagedMemberFailsOnlyThatMember)
{
    // good.bin inflates to 100 bytes, bad.bin is 20 bytes that form no valid stream, and short.bin
    // inflates to only 50 bytes while its entry claims 60.
    const std::string good = Builder::Deflate(std::string(100, 'g'));
    const std::string bad = std::string(20, '\x33');
    const std::string shortStream = Builder::Deflate(std::string(50, 's'));
    const std::string data = good + bad + shortStream;
    // Offsets count from 1: good.bin at 1, bad.bin just after good's bytes, short.bin after both.
    const auto reader =
        Open(Builder::File(Builder::Directory({{"bad.bin", static_cast<std::int32_t>(good.size()) + 1, 20, 100},
                                               {"good.bin", 1, static_cast<std::int32_t>(good.size()), 100},
                                               {"short.bin", static_cast<std::int32_t>(good.size() + bad.size()) + 1,
                                                static_cast<std::int32_t>(shortStream.size()), 60}}),
                           data));
    const auto before = FilesIn(CacheDir());
    for (const char* name : {"bad.bin", "short.bin"}) {
        try {
            reader->UnpackFile(name);
            ADD_FAILURE() << name << " was extracted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), 321) << name;
        }
    }
    // A failed member leaves no partial file, and the reader still extracts good.bin afterwards.
    EXPECT_EQ(FilesIn(CacheDir()), before);
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + reader->UnpackFile("good.bin")), std::string(100, 'g'));
}

// A module file written in place after its directory was read (cut short, or filled with
// another module: `cat new.qxm > game.qxm`) is noticed before a member is read from it,
// whether a game holds it open or not: the read is refused as changed while in use, never
// taken from bytes that are no longer the member's. Let go, the file is read again by its
// own directory when a game next opens it.
TEST_F(CResFileMgrTest, AModuleFileWrittenInPlaceIsNoticedBeforeAMemberIsRead)
{
    // The writes cover two kinds of change, each tried with and without a held handle against four
    // kinds of read, each on a fresh reader.
    const std::string bytes = SampleModule();
    const std::string other = Builder::Module(
        {{"pics/board.bmp", TestPictures::Bytes("BMP", 24, 12)}, {"raw.bin", std::string(5000, 'r'), false}});
    const std::vector<std::pair<const char*, std::string>> writes = {{"cut short", bytes.substr(0, bytes.size() - 10)},
                                                                     {"another module", other}};
    const std::vector<std::pair<const char*, std::function<void(CResFileMgr&)>>> reads = {
        {"UnpackFile", [](CResFileMgr& reader) { reader.UnpackFile("raw.bin"); }},
        {"UnpackStart", [](CResFileMgr& reader) { reader.UnpackStart("a.txt", 10); }},
        {"CheckImage", [](CResFileMgr& reader) { reader.CheckImage("pics/board.bmp"); }},
        {"UnpackImage", [](CResFileMgr& reader) { reader.UnpackImage("pics/board.bmp"); }},
    };
    // Each write changes the file's length, which tells the change whatever the grain of the
    // file system's clock.
    ASSERT_NE(other.size(), bytes.size());
    for (const auto& [written, newBytes] : writes) {
        for (const bool held : {true, false}) {
            for (const auto& [member, read] : reads) {
                SCOPED_TRACE(std::string(written) + (held ? ", held, " : ", not held, ") + member);
                const auto reader = Open(bytes);
                // In the held case the handle stays alive across the write; otherwise nothing
                // holds the file.
                std::shared_ptr<const ReadOnlyFile> file = held ? reader->KeepOpen() : nullptr;
                {
                    // Truncating and rewriting keeps the same file on disk, unlike a rename, so
                    // only its contents and length change.
                    std::ofstream inPlace(folder_.Path() + "game.qxm", std::ios::binary | std::ios::trunc);
                    inPlace << newBytes;
                }
                try {
                    read(*reader);
                    FAIL() << "read from a changed file";
                } catch (const FileChangedInUse& error) {
                    EXPECT_EQ(error.Description(), "Path/File access error: " + folder_.Path() +
                                                       "game.qxm changed while in use; it is read again when its "
                                                       "module is next loaded");
                }
                // The handle is let go before reopening, so the next KeepOpen starts from the
                // path.
                file.reset();
                // Only the other module is reopened, and its picture comes out 24 wide, so the new
                // file's own directory was read.
                if (newBytes == other) {
                    reader->KeepOpen();
                    EXPECT_EQ(reader->UnpackImage("pics/board.bmp")->Width(), 24);
                }
            }
        }
    }
}

// Only the part asked for is read and inflated: a member whose stream breaks off after its
// first megabytes gives its start, while the whole of it cannot be inflated.
TEST_F(CResFileMgrTest, UnpackStartInflatesNoFurtherThanAsked)
{
    const auto sample = Open(SampleModule());
    // The name is found case-insensitively and exactly the 10 asked-for bytes come back.
    EXPECT_EQ(sample->UnpackStart("A.TXT", 10), std::string(10, 'a'));
    // Asking for more than the member holds gives the whole 5000 bytes.
    EXPECT_EQ(sample->UnpackStart("a.txt", 100000), std::string(5000, 'a'));
    EXPECT_EQ(sample->UnpackStart("raw.bin", 100), kRawBytes.substr(0, 100));
    EXPECT_EQ(sample->UnpackStart("module.def", 0), "");
    // A missing member gives nullopt rather than raising.
    EXPECT_EQ(sample->UnpackStart("absent", 10), std::nullopt);

    std::string huge;
    // 2,000,000 repeats of a 4-byte element make 8,000,000 bytes.
    for (int i = 0; i < 2000000; ++i) {
        huge += "<a/>";
    }
    const auto cut = Open(Builder::CutDefinitionModule(huge), "cut.qxm");
    // 64 << 10 is 65,536 bytes, which lie before the point where the stream breaks off.
    EXPECT_EQ(cut->UnpackStart("module.def", 64 << 10), huge.substr(0, 64 << 10));
    // Asking for the whole length reaches the break and raises, as does a full extraction.
    EXPECT_THROW(cut->UnpackStart("module.def", static_cast<std::int64_t>(huge.size())), RuntimeError);
    EXPECT_THROW(cut->UnpackFile("module.def"), RuntimeError);
}

TEST_F(CResFileMgrTest, HostileMemberNamesNeverReachTheFileSystem)
{
    fs::create_directories(CacheDir());
    // A file one level above the cache folder, which a member named "../victim.txt" would reach if
    // its name were used as a path.
    const std::string outside = CacheDir() + "../victim.txt";
    std::ofstream(outside) << "precious";
    // A file in the cache folder with the same name as a member, which a member named "victim.txt"
    // would reach.
    std::ofstream(CacheDir() + "victim.txt") << "cached";
    auto reader = Open(Builder::Module(
        {{"../victim.txt", "evil", false}, {"/tmp/absolute.txt", "evil", false}, {"victim.txt", "member", false}}));
    for (const char* name : {"../victim.txt", "/tmp/absolute.txt", "victim.txt"}) {
        const std::string alias = reader->UnpackFile(name);
        // Each alias is a generated name without a slash and differs from the member's name, so
        // extraction cannot land on either file.
        EXPECT_EQ(alias.find('/'), std::string::npos) << name;
        EXPECT_NE(alias, name);
    }
    // Destroying the reader deletes only its aliases; both pre-existing files keep their contents
    // and no absolute path was created.
    reader.reset();
    EXPECT_EQ(TempDir::ReadFile(outside), "precious");
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + "victim.txt"), "cached");
    EXPECT_FALSE(fs::exists("/tmp/absolute.txt"));
}

TEST_F(CResFileMgrTest, ADirectoryOutOfOrderStillFindsEveryMember)
{
    const auto reader =
        Open(Builder::Module({{"zeta.bin", "z", false}, {"Alpha.bin", "a", false}, {"mid.bin", "m", false}}));
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + reader->UnpackFile("alpha.bin")), "a");
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + reader->UnpackFile("mid.bin")), "m");
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + reader->UnpackFile("ZETA.BIN")), "z");
}

// A game holds its module file open: whatever then becomes of the path, every member still
// comes from the file it opened, and nothing waits on a pipe put in its place.
TEST_F(CResFileMgrTest, WhileHeldOpenMembersComeFromTheFileOpenedWhateverBecomesOfThePath)
{
    // The lambda writes a second module whose raw.bin reads "other bytes" and returns its path, so
    // any change that puts it at game.qxm would show up as a wrong raw.bin.
    const std::vector<PathChange> changes = PathChanges([this] {
        folder_.WriteFile("other.qxm", Builder::Module({{"raw.bin", "other bytes", false}}));
        return folder_.Path() + "other.qxm";
    });
    for (const PathChange& row : changes) {
        SCOPED_TRACE(row.name);
        const auto reader = Open(SampleModule());
        const std::string path = folder_.Path() + "game.qxm";
        {
            const auto held = reader->KeepOpen();
            // While held, KeepOpen hands back the same handle instead of opening the file again.
            EXPECT_EQ(reader->KeepOpen(), held);
            row.change(path);
            EXPECT_NO_THROW(reader->CheckImage("pics/board.bmp"));
            EXPECT_EQ(reader->UnpackImage("pics/board.bmp")->Width(), 40);
            // raw.bin is still the original bytes, so members come from the held file and not from
            // whatever now sits at the path.
            EXPECT_EQ(TempDir::ReadFile(CacheDir() + reader->UnpackFile("raw.bin")), kRawBytes);
            EXPECT_EQ(reader->UnpackStart("a.txt", 10), std::string(10, 'a'));
        }
        // Let go, the path is what is read, and a pipe there is refused without waiting.
        if (fs::is_fifo(path)) {
            try {
                reader->UnpackStart("a.txt", 10);
                FAIL() << "a pipe is no module file";
            } catch (const RuntimeError& error) {
                // Once released, the path is opened again, and a pipe there is refused with 75
                // instead of blocking on it.
                EXPECT_EQ(error.Number(), 75);
                EXPECT_EQ(error.Description(), "Path/File access error: " + path + ": a named pipe");
            }
        }
        // Cleared so that the next row's Open writes a fresh regular file instead of writing into
        // what the change left there.
        fs::remove(path);
    }
}

// A file that is not the one whose directory was read when the module was found has its
// directory read again when a game opens it, and what was extracted from the old one goes.
TEST_F(CResFileMgrTest, AFileReplacedBeforeAGameOpensItIsReadByItsOwnDirectory)
{
    const auto reader = Open(SampleModule());
    const std::string old = reader->UnpackFile("raw.bin");
    folder_.WriteFile("other.qxm", Builder::Module({{"raw.bin", "other bytes", false}}));
    // The rename puts a different file at the path, which is not the one whose directory was read.
    fs::rename(folder_.Path() + "other.qxm", folder_.Path() + "game.qxm");

    // Opening notices the other file, reads its directory again and deletes what was extracted
    // from the old one.
    const auto held = reader->KeepOpen();
    EXPECT_FALSE(fs::exists(CacheDir() + old));
    EXPECT_EQ(TempDir::ReadFile(CacheDir() + reader->UnpackFile("raw.bin")), "other bytes");
    // a.txt belonged only to the old module, so the reread directory no longer has it.
    EXPECT_FALSE(reader->HasMember("a.txt"));
}

// A module file that is no regular file is refused by what it is, without waiting on it.
TEST_F(CResFileMgrTest, ANamedPipeForAModuleFileIsRefusedWithoutWaiting)
{
    const std::string path = folder_.Path() + "pipe.qxm";
    // Mode 0600 gives a pipe only this user can open.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    try {
        CResFileMgr reader("pipe.qxm", folder_.Path(), zlib_);
        FAIL();
    } catch (const RuntimeError& error) {
        // The constructor checks what the path is before reading, so it raises 75 instead of
        // waiting for a writer.
        EXPECT_EQ(error.Number(), 75);
        EXPECT_EQ(error.Source(), "CResFileMgr.LoadDirectory");
        EXPECT_EQ(error.Description(), "Path/File access error: " + path + ": a named pipe");
    }
}

// The check of a picture's start names itself when the member is missing.
TEST_F(CResFileMgrTest, TheCheckOfAMissingPictureNamesItself)
{
    const auto reader = Open(SampleModule());
    try {
        reader->CheckImage("missing.bmp");
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 53);
        // The source names CheckImage, not the directory loading step, so this error tells which
        // check failed.
        EXPECT_EQ(error.Source(), "CResFileMgr.CheckImage");
    }
}
