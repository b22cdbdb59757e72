// Every way a compile fails, each with the exact report on standard error, exit status 1,
// the previous module file untouched and no temporary file left anywhere.
#include "XkdcProcess.h"
#include "support/BudgetParts.h"
#include "support/DefinitionFixture.h"
#include "support/GameFileBytes.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// A pointer to BudgetParts::Repeated, so that an expected context can be built as Repeated(text,
// count), as the attribute-limit case does with 16 copies of one attribute.
constexpr auto Repeated = &BudgetParts::Repeated;

// Builds the exact text the compiler must write to standard error: a tab-led header, a blank line,
// then Reason and Location, then Context only when it is non-empty and Line only when it is not
// -1. For example, Report("File not found.", "InspectCommandLine", "nothere.xml") gives "\tCompile
// Failed!\n\nReason:  File not found.\nLocation:  InspectCommandLine\nContext:  nothere.xml\n".
std::string Report(const std::string& reason, const std::string& location, const std::string& context = "",
                   int line = -1)
{
    // Two spaces follow each colon, and every line ends in a newline; the test compares standard
    // error by exact equality, so a single byte of spacing decides a case.
    std::string text = "\tCompile Failed!\n\nReason:  " + reason + "\nLocation:  " + location + "\n";
    if (!context.empty()) {
        text += "Context:  " + context + "\n";
    }
    if (line != -1) {
        text += "Line:  " + std::to_string(line) + "\n";
    }
    return text;
}

// The report for a picture the definition names but the folder does not hold; the context names
// the element and the part it sits in, such as "board_image in board_settings".
std::string Missing(const std::string& context)
{
    return Report("Image file missing.", "BuildFileList", context);
}

// The report for a picture that is present but cannot be read; callers append the reader's reason
// and the member's name to the context.
std::string Unreadable(const std::string& context)
{
    return Report("Picture cannot be read.", "BuildFileList", context);
}

// The definition's text with one line left out.
std::string Without(const std::string& text, const std::string& element)
{
    // Finds the first place where two spaces are followed by the element's opening tag and cuts
    // from there through the next newline. For example, Without(text, "game_id") drops the whole "
    // <game_id>...</game_id>" line, newline included.
    const std::size_t start = text.find("  <" + element + ">");
    const std::size_t end = text.find('\n', start);
    return text.substr(0, start) + text.substr(end + 1);
}

// What lies in a folder and its subfolders, with the contents of the files; the sparse
// files that stand for huge ones only by their size.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    // Files above 1 MiB are recorded by size alone, so the sparse 16 MiB and 256 MiB files are
    // never read into memory; huge.xml, for example, is recorded as "16777217 bytes".
    constexpr std::uintmax_t kLargestRead = 1 << 20;
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Keys are taken relative to the folder, so two snapshots of the same root compare equal
        // however the root's own path is spelled.
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are checked first and recorded without being followed. Every other entry that is
        // not a regular file, whether a folder, a pipe or a socket, is recorded as "folder" and
        // never read, so reading a pipe cannot block. Only map equality is used.
        if (entry.is_symlink() || !entry.is_regular_file()) {
            files[name] = entry.is_symlink() ? "link" : "folder";
        } else {
            files[name] = entry.file_size() > kLargestRead ? std::to_string(entry.file_size()) + " bytes"
                                                           : TempDir::ReadFile(entry.path());
        }
    }
    return files;
}

// A sparse file of the given size that starts with the bytes given: huge on paper, nothing on
// disk.
void WriteSparse(const std::string& path, std::uintmax_t size, const std::string& start = "<")
{
    // The temporary stream writes the start bytes and closes at the end of this statement, before
    // the resize. Growing the file afterwards keeps those bytes at offset 0 and leaves the rest as
    // zeros.
    std::ofstream(path, std::ios::binary) << start;
    fs::resize_file(path, size);
}

// The definition's text with its tabs replaced by that many categories of that many
// tokens each, all naming the one picture.
std::string WithTabs(const std::string& text, int categories, int tokensEach)
{
    // Every generated token shares the id T. The cases that use this function expect the count
    // report, not the report for an id used twice.
    const std::string token = "<token token_id=\"T\" token_type=\"Image\"><pallet_image>unit.gif</pallet_image>"
                              "<drag_image>unit.gif</drag_image><map_image>unit.gif</map_image><caption>T</caption>"
                              "<click_region_x>0</click_region_x><click_region_y>0</click_region_y>"
                              "<click_region_w>32</click_region_w><click_region_h>32</click_region_h></token>\n";
    // One category holds tokensEach copies of the token. For example, WithTabs(text, 2, 16384)
    // yields 32768 tokens, and WithTabs(text, 32768, 1) yields 32768 categories, in each case one
    // more than the 32767 the reports allow.
    std::string category = "<category name=\"C\">\n";
    for (int t = 0; t < tokensEach; ++t) {
        category += token;
    }
    category += "</category>\n";
    std::string tabs = "  <tabs>\n";
    for (int c = 0; c < categories; ++c) {
        tabs += category;
    }
    // Everything from "  <tabs>" up to "  </tabs>" is replaced, so the fixture's own categories
    // are gone and the closing line is kept from the original text.
    const std::size_t start = text.find("  <tabs>");
    const std::size_t end = text.find("  </tabs>");
    return text.substr(0, start) + tabs + text.substr(end);
}

// The definition text with one side of image_settings written as given.
std::string WithPictureSide(std::string text, const std::string& element, const std::string& side)
{
    // Start is the first byte after the opening tag: the tag's name plus 2 for its angle brackets.
    // For "map_image_width" (15 characters) that is 17 past the match. The value is placed
    // verbatim up to the closing tag, so "-0.6" reaches the compiler as written.
    const std::size_t start = text.find("<" + element + ">") + element.size() + 2;
    return text.replace(start, text.find("</" + element + ">") - start, side);
}

// Leaves a socket file at the path.
void BindSocket(const std::string& path)
{
    // The address is zero-filled, and the assertion keeps the path shorter than sun_path. Copying
    // without a terminator therefore still leaves the path null-terminated. On a failed assertion
    // the function returns without a socket.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // Binding a Unix socket to a path creates a socket file that stays after the descriptor is
    // closed. That file is what the compiler finds as the picture.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    // EXPECT rather than ASSERT, so the descriptor is closed even when bind fails.
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

// Gives a case's setup references to the test's own locals, so a setup can change the fixture's
// fields, edit the definition text directly, or write files under the root. Write returns whatever
// TempDir::WriteFile returns, and the absolute-path and link cases use that as the written file's
// path.
struct Folder {
    TempDir& root;
    DefinitionFixture& definition;
    std::string& definitionText; // written as game.xml; the fixture's text unless a case sets it
    std::string Write(const std::string& name, const std::string& bytes) const { return root.WriteFile(name, bytes); }
};

// The definition with its first token a text token of that default_text.
std::string WithDefaultText(Folder& f, const std::string& defaultText)
{
    f.definition.tokens[0].type = "Text";
    std::string text = f.definition.Text();
    const std::string end = "</click_region_h>";
    // default_text is inserted right after the first "</click_region_h>" in the text.
    text.insert(text.find(end) + end.size(), "<default_text>" + defaultText + "</default_text>");
    return text;
}

// One failure: name becomes the test's name, setup runs before game.xml is written, arguments go
// to the compiler run in "mod", and expectedReport must match standard error byte for byte.
struct FailureCase {
    std::string name;
    std::function<void(Folder&)> setup;
    std::vector<std::string> arguments;
    std::string expectedReport;
};

// Definition files live in "mod/", the working folder; "mod/game.xkd" and "mod/game.qxm" are
// earlier builds that must survive.
const std::vector<FailureCase>& Cases()
{
    // The shared argument list for cases that compile the definition as written. It is copied into
    // each case while the static vector is built on the first call.
    const std::vector<std::string> compileGame = {"game.xml"};
    // Built once, on the first call, which happens when the suite is instantiated.
    static const std::vector<FailureCase> cases = {
        {"NoCommandLine", [](Folder&) {}, {}, Report("Invalid command line was found.", "InspectCommandLine")},
        {"ShortCommandLine",
         [](Folder&) {},
         {" a.x "},
         Report("Invalid command line was found.", "InspectCommandLine", "a.x")},
        {"MissingDefinition",
         [](Folder&) {},
         {"nothere.xml"},
         Report("File not found.", "InspectCommandLine", "nothere.xml")},
        {"HiddenDefinition",
         [](Folder& f) { f.Write("mod/.game.xml", f.definitionText); },
         {".game.xml"},
         Report("File not found.", "InspectCommandLine", ".game.xml")},
        // A definition that is there but no regular file is told apart from a missing one;
        // a pipe is never opened, so the compiler does not wait for a writer.
        {"FolderAsDefinition",
         [](Folder& f) { fs::create_directories(f.root.Path() + "mod/folder.xml"); },
         {"folder.xml"},
         Report("File is not a regular file.", "InspectCommandLine", "folder.xml: a folder")},
        {"PipeAsDefinition",
         [](Folder& f) { ASSERT_EQ(::mkfifo((f.root.Path() + "mod/pipe.xml").c_str(), 0600), 0); },
         {"pipe.xml"},
         Report("File is not a regular file.", "InspectCommandLine", "pipe.xml: a named pipe")},
        {"DeviceAsDefinition",
         [](Folder&) {},
         {"/dev/null"},
         Report("File is not a regular file.", "InspectCommandLine", "/dev/null: a device")},
        {"HiddenFolderAsDefinition",
         [](Folder& f) { fs::create_directories(f.root.Path() + "mod/.folder.xml"); },
         {".folder.xml"},
         Report("File not found.", "InspectCommandLine", ".folder.xml")},
        {"NotAnXmlFile",
         [](Folder& f) { f.Write("mod/notes.txt", f.definitionText); },
         {"notes.txt"},
         Report("Invalid file specified.", "InspectCommandLine", "txt")},
        {"SyntaxErrorOnThirdLine",
         [](Folder& f) { f.definitionText.replace(f.definitionText.find("</game_id>"), 10, "</game_idd>"); },
         compileGame,
         Report("Opening and ending tag mismatch: game_id line 49 and game_idd", "ReadModuleDef",
                "  <game_id><unique_id>test</unique_id><version>1</version></game_idd>", 49)},
        {"SyntaxErrorOnFirstLine", [](Folder& f) { f.definitionText.replace(0, 31, "<module_def format_version=1>"); },
         compileGame, Report("AttValue: \" or ' expected", "ReadModuleDef", "]><module_def format_version=1>", 47)},
        {"OwnXmlDeclaration", [](Folder& f) { f.definitionText = "<?xml version=\"1.0\"?>\n" + f.definitionText; },
         compileGame,
         Report("XML declaration allowed only at the start of the document", "ReadModuleDef",
                "]><?xml version=\"1.0\"?>", 47)},
        {"MissingRequiredElement", [](Folder& f) { f.definitionText = Without(f.definitionText, "game_id"); },
         compileGame,
         Report("Element module_def content does not follow the DTD, expecting (game_info , game_info_ex? , game_id , "
                "board_settings , image_settings , tabs , initial_setup_wbf), got (game_info board_settings "
                "image_settings tabs initial_setup_wbf )",
                "ReadModuleDef", "]><module_def format_version=\"1\">", 47)},
        {"UnknownTokenType", [](Folder& f) { f.definition.tokens[0].type = "Bogus"; }, compileGame,
         Report("Value \"Bogus\" for attribute token_type of token is not among the enumerated set", "ReadModuleDef",
                "      <token token_id=\"T1\" token_type=\"Bogus\"><pallet_image>unit.gif</pallet_image><drag_image>"
                "unit.gif</drag_image><map_image>unit.gif</map_image><caption>T1</caption><click_region_x>0"
                "</click_region_x><click_region_y>0</click_region_y><click_region_w>32</click_region_w>"
                "<click_region_h>32</click_region_h></token>",
                54)},
        {"AttributesBeyondTheParsersLimit",
         [](Folder& f) {
             // Sixteen extra format_version attributes plus the one already present make 17
             // attributes in the start tag, one more than the limit in the expected report. The
             // attribute repeats by name, yet the expected reason is the limit.
             std::string attributes;
             for (int i = 1; i <= 16; ++i) {
                 attributes += " format_version=''";
             }
             // Replaces the text's first 31 characters, as the undeclared-attribute and first-line
             // cases do.
             f.definitionText.replace(0, 31, "<module_def format_version=\"1\"" + attributes + ">");
         },
         compileGame,
         Report("A start tag has more than 16 attributes.", "ReadModuleDef",
                "]><module_def format_version=\"1\"" + Repeated(" format_version=''", 16) + ">", 47)},
        {"UndeclaredAttribute",
         [](Folder& f) { f.definitionText.replace(0, 31, "<module_def format_version=\"1\" xmlns=\"urn:x\">"); },
         compileGame,
         Report("No declaration for attribute xmlns of element module_def in the document type.", "ReadModuleDef",
                "]><module_def format_version=\"1\" xmlns=\"urn:x\">", 47)},
        {"MissingBoardPicture", [](Folder& f) { f.definition.boardImage = "gone.bmp"; }, compileGame,
         Missing("board_image in board_settings")},
        {"MissingNewGamePicture", [](Folder& f) { f.definition.newGameImage = "gone.bmp"; }, compileGame,
         Missing("new_game_image in game_info_ex")},
        {"MissingDragPicture",
         [](Folder& f) {
             // A seventh-style token whose only absent picture is its second one; the expected
             // report names drag_image in T7.
             f.definition.tokens.push_back({"T7", "unit.gif", "gone.gif", "unit.gif"});
         },
         compileGame, Missing("drag_image in T7")},
        {"MissingInitialSetup", [](Folder& f) { f.definition.initialSetup = "start.qxf"; }, compileGame,
         Report("Initial setup file missing.", "BuildFileList", "initial_setup_wbf")},
        {"EmptyPicture", [](Folder& f) { f.Write("mod/board.bmp", ""); }, compileGame,
         Missing("board_image in board_settings")},
        {"HiddenPicture",
         [](Folder& f) {
             // The file exists, but a name beginning with a dot is reported as missing, just as
             // the hidden definition is reported as not found.
             f.Write("mod/.board.bmp", "BM");
             f.definition.boardImage = ".board.bmp";
         },
         compileGame, Missing("board_image in board_settings")},
        // A picture that is there but no regular file is told apart from a missing one, and
        // a pipe is never opened.
        {"FolderAsPicture",
         [](Folder& f) {
             // A folder under the board's name. The expected report tells it apart from a missing
             // file by adding ": a folder".
             fs::create_directories(f.root.Path() + "mod/pics");
             f.definition.boardImage = "pics";
         },
         compileGame,
         Report("File is not a regular file.", "BuildFileList", "board_image in board_settings: a folder")},
        {"PipeAsPicture",
         [](Folder& f) {
             // The assertion returns only from this setup; the picture field is then left as it
             // was.
             ASSERT_EQ(::mkfifo((f.root.Path() + "mod/pipe.gif").c_str(), 0600), 0);
             f.definition.tokens[0].drag = "pipe.gif";
         },
         compileGame, Report("File is not a regular file.", "BuildFileList", "drag_image in T1: a named pipe")},
        {"SocketAsPicture",
         [](Folder& f) {
             // The socket file stays on disk after BindSocket closes its descriptor.
             BindSocket(f.root.Path() + "mod/socket.gif");
             f.definition.tokens[0].map = "socket.gif";
         },
         compileGame, Report("File is not a regular file.", "BuildFileList", "map_image in T1: a socket")},
        {"AbsolutePath", [](Folder& f) { f.definition.boardImage = f.Write("outside.bmp", "BM"); }, compileGame,
         Report("File is outside the definition's folder.", "BuildFileList", "board_image in board_settings")},
        {"ParentFolder",
         [](Folder& f) {
             // The file lies beside "mod", so the backslash-separated parent reference points
             // outside the definition's folder.
             f.Write("outside.bmp", "BM");
             f.definition.tokens[0].map = "..\\outside.bmp";
         },
         compileGame, Report("File is outside the definition's folder.", "BuildFileList", "map_image in T1")},
        {"LinkLeavingTheFolder",
         [](Folder& f) {
             // The link lies inside "mod", but its target is the absolute path of a file outside
             // it; the expected report treats that as leaving the folder.
             fs::create_symlink(f.Write("outside.bmp", "BM"), f.root.Path() + "mod/link.bmp");
             f.definition.boardImage = "link.bmp";
         },
         compileGame,
         Report("File is outside the definition's folder.", "BuildFileList", "board_image in board_settings")},
        {"ControlCharacterInName", [](Folder& f) { f.definition.tokens[0].pallet = "unit&#9;.gif"; }, compileGame,
         Report("Invalid file name.", "BuildFileList", "pallet_image in T1")},
        {"NameOutsideTheCodePage",
         [](Folder& f) {
             // The file exists under exactly this name, so the report is about the name, not about
             // a missing file.
             f.Write("mod/\xCE\xA9.gif", "GIF");
             f.definition.boardImage = "\xCE\xA9.gif";
         },
         compileGame, Report("Invalid file name.", "BuildFileList", "board_image in board_settings")},
        {"NameTooLong", [](Folder& f) { f.definition.boardImage = std::string(252, 'b') + ".bmp"; }, compileGame,
         Report("File name is too long.", "BuildFileList", "board_image in board_settings")},
        {"ReservedName",
         [](Folder& f) {
             // The file exists, so the refusal rests on the name alone.
             f.Write("mod/Module.Def", "x");
             f.definition.boardImage = "Module.Def";
         },
         compileGame, Report("File name is reserved.", "BuildFileList", "board_image in board_settings")},
        {"NamesDifferingOnlyInCase",
         [](Folder& f) {
             // The test has already written unit.gif, so this adds a second file whose name
             // differs only in case. Naming it exactly is still refused.
             f.Write("mod/Unit.gif", TestPictures::Bytes("GIF", 32, 32, qRgb(0, 0, 255)));
             f.definition.tokens[0].drag = "Unit.gif";
         },
         compileGame, Report("File name is used by another file.", "BuildFileList", "drag_image in T1")},
        {"NameMatchingTwoFilesWithoutCase",
         [](Folder& f) {
             // "Unit.Gif" matches both unit.gif and UNIT.gif when case is ignored, and matches
             // neither exactly.
             f.Write("mod/UNIT.gif", "another picture");
             f.definition.tokens[0].drag = "Unit.Gif";
         },
         compileGame, Report("File name matches more than one file.", "BuildFileList", "drag_image in T1")},
        {"FolderMatchingTwoFoldersWithoutCase",
         [](Folder& f) {
             f.Write("mod/Pics/unit.gif", "GIF unit");
             f.Write("mod/pics/unit.gif", "GIF unit");
             f.definition.tokens[0].map = "PICS\\unit.gif";
         },
         compileGame, Report("File name matches more than one file.", "BuildFileList", "map_image in T1")},
        // Longer than the main program reads a definition back: refused before it is read.
        {"DefinitionTooLarge",
         [](Folder& f) { WriteSparse(f.root.Path() + "mod/huge.xml", (16 << 20) + 1); },
         {"huge.xml"},
         Report("File is too large.", "ReadModuleDef", "16777217 bytes, at most 16777216")},
        // The main program finds a module by the header of its definition in its first 64 KB.
        {"HeaderBeyondItsBound", [](Folder& f) { f.definitionText = WithHeaderEndingAt(f.definitionText, 65537); },
         compileGame,
         Report("Header is too long.", "BuildFileList",
                "the header (up to game_id) does not end within the first 65536 bytes of module.def")},
        {"PictureTooLarge",
         [](Folder& f) {
             // A sparse file one byte over 256 MiB, starting with a real 8 x 8 bitmap. The
             // expected context names it "huge.bmp", in lower case, although it was written as
             // Huge.bmp.
             WriteSparse(f.root.Path() + "mod/Huge.bmp", (256 << 20) + 1, TestPictures::Bytes("BMP", 8, 8));
             f.definition.tokens[0].map = "Huge.bmp";
         },
         compileGame, Report("File is too large.", "BuildFileList", "huge.bmp: 268435457 bytes, at most 268435456")},
        {"TooManyCategories", [](Folder& f) { f.definitionText = WithTabs(f.definitionText, 32768, 1); }, compileGame,
         Report("Too many categories.", "ReadModuleDef", "32768 categories, at most 32767")},
        {"TooManyTokens", [](Folder& f) { f.definitionText = WithTabs(f.definitionText, 2, 16384); }, compileGame,
         Report("Too many tokens.", "ReadModuleDef", "32768 tokens, at most 32767")},
        // A picture side past its bound, as the main program refuses it.
        {"UnitPictureSidePastItsBound",
         [](Folder& f) { f.definitionText = WithPictureSide(f.definitionText, "map_image_width", "2049"); },
         compileGame,
         Report("Picture size cannot be shown.", "ReadModuleDef",
                "map_image_width is 2049 pixels; a unit picture side may be 0 to 2048 pixels")},
        {"PalletPictureSidePastItsBound",
         [](Folder& f) { f.definitionText = WithPictureSide(f.definitionText, "pallet_img_width", "513"); },
         compileGame,
         Report("Picture size cannot be shown.", "ReadModuleDef",
                "pallet_img_width is 513 pixels; a palette picture side may be 0 to 512 pixels")},
        {"NegativePictureSide",
         [](Folder& f) { f.definitionText = WithPictureSide(f.definitionText, "pallet_img_height", "-0.6"); },
         compileGame,
         Report("Picture size cannot be shown.", "ReadModuleDef",
                "pallet_img_height is -1 pixels; a palette picture side may be 0 to 512 pixels")},
        // A picture that costs more to decode than its list can show, as the main program
        // refuses it: a GIF of a few bytes declaring 8192 x 8192 pixels.
        {"PictureCostingMoreThanItsListShows",
         [](Folder& f) { f.Write("mod/unit.gif", TestPictures::Gif(8192, 8192, 0)); }, compileGame,
         Report("Picture cannot be shown.", "BuildFileList",
                "pallet_image in T1: a picture of 8192 x 8192 pixels costs too much to decode where it is shown")},
        // A picture that is no whole picture the main program can read, which it would show
        // as a frame: the reader's reason, the member and the element that names it.
        {"BitmapCutTo60Bytes",
         [](Folder& f) { f.Write("mod/board.bmp", TestPictures::Bytes("BMP", 40, 30).substr(0, 60)); }, compileGame,
         Unreadable("board_image in board_settings: the picture ends before its data does: board.bmp")},
        {"BitmapPixelsCutShort",
         [](Folder& f) {
             // Dropping the bitmap's last 100 bytes leaves its headers whole but cuts its pixel
             // data. As with Huge.bmp, the expected report names Cut.bmp in lower case.
             const std::string bitmap = TestPictures::Bytes("BMP", 40, 30);
             f.Write("mod/Cut.bmp", bitmap.substr(0, bitmap.size() - 100));
             f.definition.tokens[0].map = "Cut.bmp";
         },
         compileGame, Unreadable("map_image in T1: the picture ends before its data does: cut.bmp")},
        {"GifCutInHalf",
         [](Folder& f) {
             // The first half of a whole GIF.
             const std::string gif = TestPictures::Gif(120, 80, 120 * 80);
             f.Write("mod/unit.gif", gif.substr(0, gif.size() / 2));
         },
         compileGame, Unreadable("pallet_image in T1: the picture ends before its data does: unit.gif")},
        {"JpegWithoutItsEnd",
         [](Folder& f) {
             // Drops the JPEG's final two bytes.
             const std::string jpeg = TestPictures::Bytes("JPEG", 64, 48);
             f.Write("mod/new.jpg", jpeg.substr(0, jpeg.size() - 2));
             f.definition.newGameImage = "new.jpg";
         },
         compileGame, Unreadable("new_game_image in game_info_ex: the picture ends before its data does: new.jpg")},
        {"GifWithoutAnImage",
         [](Folder& f) {
             // The screen of 13 bytes and its table of two colours, then the terminator.
             f.Write("mod/drag.gif", TestPictures::Gif(32, 32, 32 * 32).substr(0, 19) + ";");
             // Only the drag picture is changed, so the report names drag_image in T1.
             f.definition.tokens[0].drag = "drag.gif";
         },
         compileGame, Unreadable("drag_image in T1: a GIF file without an image: drag.gif")},
        {"TextAsPicture",
         [](Folder& f) {
             // A few text bytes that begin with "GIF" yet are no picture; the expected report
             // lists the kinds the reader accepts.
             f.Write("mod/note.gif", "GIF unit");
             f.definition.tokens[0].map = "note.gif";
         },
         compileGame, Unreadable("map_image in T1: not a bitmap, JPEG, GIF or icon file: note.gif")},
        {"LongFaultyLineQuotedInPart",
         [](Folder& f) {
             // 19 is the length of "<title>Test</title>". That element is replaced by 1 MiB of x
             // and a mistyped closing tag, so the faulty line is over a megabyte long. The
             // expected context quotes only its first 380 x's and then "...".
             const std::size_t title = f.definitionText.find("<title>Test</title>");
             f.definitionText.replace(title, 19, "<title>" + std::string(1 << 20, 'x') + "</titl>");
         },
         compileGame,
         Report("Opening and ending tag mismatch: title line 48 and titl", "ReadModuleDef",
                "  <game_info><title>" + std::string(380, 'x') + "...", 48)},
        // A game file keeps a key in 255 bytes and finds its module and tokens by it.
        {"TokenIdLongerThanAGameFileKeeps", [](Folder& f) { f.definition.tokens[0].id = "T" + std::string(255, 'x'); },
         compileGame,
         Report("Id is too long.", "ReadModuleDef",
                "token_id \"T" + std::string(39, 'x') + "...\": 256 bytes in Windows-1252, at most 255")},
        {"ModuleIdLongerThanAGameFileKeeps",
         [](Folder& f) {
             // With unique_id test the module id is "xkd_test_v1", as the initial-setup cases
             // show. The 249 letters here give 4 + 249 + 3 = 256 bytes, one over 255; the context
             // quotes 36 of them.
             const std::string uniqueId = "<unique_id>test</unique_id>";
             f.definitionText.replace(f.definitionText.find(uniqueId), uniqueId.size(),
                                      "<unique_id>" + std::string(249, 'u') + "</unique_id>");
         },
         compileGame,
         Report("Id is too long.", "ReadModuleDef",
                "game_id \"xkd_" + std::string(36, 'u') + "...\": 256 bytes in Windows-1252, at most 255")},
        {"TokenIdOutsideTheCodePage", [](Folder& f) { f.definition.tokens[0].id = "T\xCE\xA9"; }, compileGame,
         Report("Id has a character that Windows-1252 lacks.", "ReadModuleDef",
                "token_id \"T\xCE\xA9\": \xCE\xA9 (U+03A9)")},
        // A text token's default_text labels its new units: a game file keeps the label whole
        // only in 255 bytes of the code page.
        {"TextTokenLabelLongerThanAGameFileKeeps",
         [](Folder& f) { f.definitionText = WithDefaultText(f, std::string(254, 'a') + "\xC3\xA9\xE2\x82\xAC"); },
         compileGame,
         Report("Label is too long.", "ReadModuleDef",
                "default_text \"" + std::string(40, 'a') +
                    "...\" of token_id \"T1\": 256 bytes in Windows-1252, at most 255")},
        {"TextTokenLabelOutsideTheCodePage", [](Folder& f) { f.definitionText = WithDefaultText(f, "Zug \xCE\xA9"); },
         compileGame,
         Report("Label has a character that Windows-1252 lacks.", "ReadModuleDef",
                "default_text \"Zug \xCE\xA9\" of token_id \"T1\": \xCE\xA9 (U+03A9)")},
        // Each token is found by its id, in the palette and in saved games alike.
        {"TokenIdUsedTwice",
         [](Folder& f) {
             // A second token reusing the id T1. Its pictures are all present, so the only fault
             // is the repeated id, reported by both token numbers.
             f.definition.tokens.push_back({"T1", "unit.gif", "unit.gif", "unit.gif", "Quantity"});
         },
         compileGame, Report("Id is used by two tokens.", "ReadModuleDef", "token_id \"T1\" of tokens 1 and 2")},
        {"EmptyTokenId",
         [](Folder& f) {
             // A copy of the first token with its id emptied, so the empty id is the copy's only
             // difference.
             f.definition.tokens.push_back(f.definition.tokens[0]);
             f.definition.tokens[1].id = "";
         },
         compileGame, Report("Id is empty.", "ReadModuleDef", "token_id of token 2")},
        // The starting game must be one that New Game can open with this module.
        {"InitialSetupOfAnotherModule",
         [](Folder& f) {
             // A game file that names module "xkd_other_v1" and token T1; it names the wrong
             // module.
             f.Write("mod/start.qxf", GameFileBytes::Of("xkd_other_v1", {"T1"}));
             f.definition.initialSetup = "start.qxf";
         },
         compileGame,
         Report("Initial setup is a game of another module.", "BuildFileList",
                "initial_setup_wbf \"start.qxf\" names the module \"xkd_other_v1\", not \"xkd_test_v1\"")},
        {"InitialSetupNamingATokenTheModuleLacks",
         [](Folder& f) {
             // The module and T1 match, but T9 is not among the definition's tokens, so only the
             // unit of T9 is reported.
             f.Write("mod/start.qxf", GameFileBytes::Of("xkd_test_v1", {"T1", "T9"}));
             f.definition.initialSetup = "start.qxf";
         },
         compileGame,
         Report("Initial setup has a unit of a token the module lacks.", "BuildFileList",
                "initial_setup_wbf \"start.qxf\": token_id \"T9\"")},
        {"InitialSetupThatIsNoGameFile",
         [](Folder& f) {
             // Plain text under a game file's name; it is refused as no game file at all, not as
             // damaged.
             f.Write("mod/start.qxf", "Turn 3: the bridge holds.");
             f.definition.initialSetup = "start.qxf";
         },
         compileGame,
         Report("Initial setup file is not a game file.", "BuildFileList", "initial_setup_wbf \"start.qxf\"")},
        {"InitialSetupCutShort",
         [](Folder& f) {
             // Dropping the last 8 bytes leaves the start of a game file, so it is reported as
             // damaged rather than as no game file.
             std::string game = GameFileBytes::Of("xkd_test_v1", {"T1"});
             f.Write("mod/start.qxf", game.substr(0, game.size() - 8));
             f.definition.initialSetup = "start.qxf";
         },
         compileGame,
         Report("Initial setup file is damaged.", "BuildFileList",
                "initial_setup_wbf \"start.qxf\": its game does not unpack to the length it states")},
        // The main program reads no metafile.
        {"PlaceableMetafilePicture",
         [](Folder& f) {
             // The string of four bytes is built with an explicit length, then 40 zero bytes
             // follow. The expected report names the member as pawn.wmf, in lower case.
             f.Write("mod/Pawn.wmf", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'));
             f.definition.tokens[0].pallet = "Pawn.wmf";
         },
         compileGame, Report("Metafiles are not supported.", "BuildFileList", "pallet_image in T1: pawn.wmf")},
        {"EnhancedMetafilePicture",
         [](Folder& f) {
             // The explicit length keeps all four bytes, including the embedded zeros; built from
             // the literal alone, the string would end at the first zero.
             f.Write("mod/board.emf", std::string("\x01\0\0\0", 4) + std::string(36, '\0') + " EMF" + "rest");
             f.definition.boardImage = "board.emf";
         },
         compileGame,
         Report("Metafiles are not supported.", "BuildFileList", "board_image in board_settings: board.emf")},
        {"OutputCannotBeReplaced",
         [](Folder& f) {
             // The earlier game.xkd is replaced by a folder of that name, so the final write
             // cannot replace it. The snapshot records the folder, which must still be there
             // afterwards.
             fs::remove(f.root.Path() + "mod/game.xkd");
             fs::create_directories(f.root.Path() + "mod/game.xkd");
         },
         compileGame, Report("Error 75 (Path/File access error: game.xkd) was detected.", "MergeResources")},
    };
    // The same vector serves every call.
    return cases;
}

// gtest calls this to print a parameter, so failures name the case instead of dumping its fields.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class XkdcFailure : public testing::TestWithParam<FailureCase> {};

// Each case starts from the same folder: a board bitmap, a unit GIF, the two earlier builds and
// the definition text. The setup changes any of these. The compiler then runs in "mod", and
// everything under the root must be byte-for-byte as before.
TEST_P(XkdcFailure, ReportsOnStandardErrorAndLeavesEverythingAsItWas)
{
    const FailureCase& failure = GetParam();
    TempDir root;
    // A separate folder passed to the compiler for its temporary files; it must still be empty at
    // the end.
    const TempDir temp;
    root.WriteFile("mod/board.bmp", TestPictures::Bytes("BMP", 40, 30));
    root.WriteFile("mod/unit.gif", TestPictures::Bytes("GIF", 32, 32));
    root.WriteFile("mod/game.xkd", "an earlier user module");
    root.WriteFile("mod/game.qxm", "an earlier installed module");
    DefinitionFixture definition;
    std::string definitionText;
    Folder folder{root, definition, definitionText};
    // The text starts as the untouched fixture's, so a setup can edit it directly.
    definitionText = definition.Text();
    failure.setup(folder);
    // When the setup left the text equal to a fresh fixture's, it is rebuilt from the fixture, so
    // changes to fixture fields such as boardImage reach game.xml. A setup that edited the text
    // keeps its edit.
    if (definitionText == DefinitionFixture{}.Text()) {
        definitionText = definition.Text();
    }
    root.WriteFile("mod/game.xml", definitionText);
    // Taken after game.xml is written, so the definition itself, the earlier builds and any files
    // the setup added must all survive the failed compile.
    const auto before = Snapshot(root.Path());

    const XkdcResult result = RunXkdc(failure.arguments, root.Path() + "mod", temp.Path());

    EXPECT_FALSE(result.watchdogFired);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, failure.expectedReport);
    // Equality covers names, kinds and contents, so an earlier build that was rewritten, removed
    // or joined by a stray file fails the test.
    EXPECT_EQ(Snapshot(root.Path()), before);
    EXPECT_TRUE(Snapshot(temp.Path()).empty());
}

// gtest accepts only unique names made of letters, digits and underscores; each case's name is
// used as it stands.
INSTANTIATE_TEST_SUITE_P(Cases, XkdcFailure, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// Bytes that do not compress, so that packing them takes a while.
std::string Incompressible(std::size_t length)
{
    // An xorshift generator with shifts 13, 17 and 5, keeping the low byte of each state. The
    // fixed nonzero start gives the same bytes on every run and keeps the state from sticking at
    // zero.
    std::string bytes(length, '\0');
    std::uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state);
    }
    return bytes;
}

// Watches the compiler open the first of two pictures to pack it and stops it there; if it
// has not opened the second to pack it yet, replaces that one with a pipe before letting it
// go on. Whether the pipe came in time.
class PictureSwap {
public:
    // Both watches must exist before the compiler starts, so no open is missed. A failed
    // inotify_init1 or inotify_add_watch leaves a negative value, which ReplaceWhilePacking checks
    // before doing anything.
    PictureSwap(const std::string& folder, const std::string& first, const std::string& second)
        : folder_(folder), second_(second), events_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)),
          firstWatch_(::inotify_add_watch(events_, (folder + first).c_str(), IN_OPEN)),
          secondWatch_(::inotify_add_watch(events_, (folder + second).c_str(), IN_OPEN))
    {
    }
    // Closing the inotify descriptor also removes both watches.
    ~PictureSwap() { ::close(events_); }
    // The object owns a descriptor, so a copy would close it twice.
    PictureSwap(const PictureSwap&) = delete;
    PictureSwap& operator=(const PictureSwap&) = delete;

    // Waits for opens until the first picture is being packed, the second is being packed, or 60
    // seconds pass with no event. Only when the first is being packed and the second is not does
    // it stop the compiler. It then replaces the second under a name that never goes missing, and
    // lets the compiler go on. Returns true only when the pipe was put in place.
    bool ReplaceWhilePacking(pid_t compile)
    {
        if (events_ < 0 || firstWatch_ < 0 || secondWatch_ < 0) {
            return false;
        }
        pollfd ready{events_, POLLIN, 0};
        // poll returns 1 only when events are waiting; a timeout or an error ends the loop with
        // whatever counts it has.
        while (!Packing(firstOpens_) && !Packing(secondOpens_) && ::poll(&ready, 1, 60'000) == 1) {
            Drain();
        }
        // A failed kill means the compiler has already gone, so there is nothing to stop and
        // nothing to replace.
        if (!Packing(firstOpens_) || Packing(secondOpens_) || ::kill(compile, SIGSTOP) != 0) {
            return false;
        }
        // waitid returns once the compiler is stopped, so no open can follow it. The drain after
        // it counts any open that was queued before the stop.
        siginfo_t stopped{};
        ::waitid(P_PID, static_cast<id_t>(compile), &stopped, WSTOPPED);
        Drain();
        // The pipe is made under a temporary name in the same folder and renamed over the second
        // picture. Rename replaces the file in one step, so the compiler never finds that name
        // absent.
        const std::string pipe = folder_ + "pipe.tmp";
        const bool replaced = !Packing(secondOpens_) && ::mkfifo(pipe.c_str(), 0600) == 0 &&
                              ::rename(pipe.c_str(), (folder_ + second_).c_str()) == 0;
        ::kill(compile, SIGCONT);
        return replaced;
    }

private:
    // The compiler opens each picture once while it lists the members, to judge its kind,
    // and once more to pack it.
    static bool Packing(int opens) { return opens >= 2; }

    // Reads until the nonblocking descriptor has nothing left. Each buffer holds whole events,
    // each a fixed header followed by len name bytes, and the cursor steps past both.
    void Drain()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got = 0; (got = ::read(events_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Each event counts against the watch it came from; an event from neither watch
                // adds nothing.
                firstOpens_ += event->wd == firstWatch_ ? 1 : 0;
                secondOpens_ += event->wd == secondWatch_ ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    std::string folder_;
    std::string second_;
    // The inotify descriptor, or negative if it could not be created.
    int events_;
    int firstWatch_;
    int secondWatch_;
    // Opens counted so far for each picture; they only ever grow.
    int firstOpens_ = 0;
    int secondOpens_ = 0;
};

// A picture judged a regular file is replaced by a pipe while the compiler packs the member
// before it: the compiler names it by its kind and never waits for a writer. The first
// member is made longer until the pipe comes before the compiler reaches the second.
TEST(XkdcPictureReplaced, ByAPipeWhileMembersArePackedIsNamedAndNeverWaitedOn)
{
    // Four tries, with the first picture's extra bytes at 16, 32, 64 and 128 MiB. A longer first
    // member gives the swap more time before the compiler reaches the second.
    for (std::size_t length = std::size_t{16} << 20; length <= std::size_t{128} << 20; length *= 2) {
        TempDir root;
        const TempDir temp;
        root.WriteFile("mod/board.bmp", TestPictures::Bytes("BMP", 40, 30));
        // A whole picture, which the bytes after it make long.
        root.WriteFile("mod/a.gif", TestPictures::Bytes("GIF", 32, 32) + Incompressible(length));
        // A second whole picture in a different colour, so its bytes differ from a.gif's.
        root.WriteFile("mod/b.gif", TestPictures::Bytes("GIF", 32, 32, qRgb(0, 0, 255)));
        DefinitionFixture definition;
        // b.gif is named only as the token's second picture, and a.gif as the other two. a.gif is
        // therefore judged and packed before b.gif is reached.
        definition.tokens = {{"T1", "a.gif", "b.gif", "a.gif"}};
        root.WriteFile("mod/game.xml", definition.Text());
        PictureSwap swap(root.Path() + "mod/", "a.gif", "b.gif");
        bool replaced = false;
        // The callback receives the compiler's process id and stores whether the swap succeeded.
        const XkdcResult result = RunXkdc({"game.xml"}, root.Path() + "mod", temp.Path(),
                                          [&](pid_t compile) { replaced = swap.ReplaceWhilePacking(compile); });
        // Too late at this length; the next try doubles the first picture.
        if (!replaced) {
            continue;
        }
        EXPECT_FALSE(result.watchdogFired);
        EXPECT_EQ(result.exitStatus, 1);
        // The pipe is found only while packing, so the location is PackFiles and the context names
        // b.gif and its kind.
        EXPECT_EQ(result.standardError, Report("File is not a regular file.", "PackFiles", "b.gif: a named pipe"));
        // No module existed here before, and a failed compile must not leave one.
        EXPECT_FALSE(fs::exists(root.Path() + "mod/game.xkd"));
        EXPECT_TRUE(Snapshot(temp.Path()).empty());
        return;
    }
    // Reached only when none of the four lengths gave the swap enough time.
    GTEST_SKIP() << "the compiler read the second picture before it could be replaced";
}

} // namespace
