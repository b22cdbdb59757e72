// Module files compiled by the built xkdc, found at start-up by the module manager and
// activated as the module switch activates them.
#include "DefinitionText.h"
#include "PackedFileBuilder.h"
#include "XkdcCompile.h"
#include "support/TestPictures.h"

#include "actions/CActionMgr.h"
#include "actions/IActionTool.h"
#include "core/CDebug.h"
#include "core/CZlib.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "modules/CImageListMgr.h"
#include "modules/CResFileMgr.h"
#include "platform/pictures/ImageList.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlLimits.h"
#include "support/BudgetParts.h"
#include "support/CostliestDefinition.h"
#include "support/DefinitionFixture.h"
#include "support/GameFileBytes.h"
#include "support/PathChanges.h"
#include "support/RecordingMonitor.h"
#include "support/TempDir.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::shared_ptr<IGameContext> UnusedMaker()
{
    ADD_FAILURE() << "a built-in module was made";
    return nullptr;
}

class ContextMgrTest : public testing::Test {
protected:
    ContextMgrTest()
    {
        if (const char* home = std::getenv("KORVEL_HOME")) {
            previousHome_ = home;
        }
        ::setenv("KORVEL_HOME", home_.Path().c_str(), 1);
        fs::create_directories(home_.Path() + "modules");
        fs::create_directories(home_.Path() + "usermods");
        sources_.WriteFile("board.bmp", TestPictures::Bytes("BMP", 120, 90));
        sources_.WriteFile("new.bmp", TestPictures::Bytes("BMP", 64, 48));
        sources_.WriteFile("token.bmp", TestPictures::Bytes("BMP", 10, 10));
        sources_.WriteFile("other.bmp", TestPictures::Bytes("BMP", 12, 12));
        // A member that is no picture, one damaged past its start and one that costs more to
        // decode than any list shows, which only a module packed by hand holds.
        sources_.WriteFile("bad.bmp", "no picture");
        const std::string cut = TestPictures::Bytes("BMP", 40, 30);
        sources_.WriteFile("cut.bmp", cut.substr(0, cut.size() - 100));
        sources_.WriteFile("huge.gif", TestPictures::Gif(8192, 8192, 0));
    }
    ~ContextMgrTest() override
    {
        DisposeApp();
        ::setenv("KORVEL_HOME", previousHome_.c_str(), 1);
    }

    // Compiles the definition and puts the module file into the folder under the name.
    void Install(const DefinitionText& definition, const std::string& folder, const std::string& name)
    {
        Install(definition.Text(), definition.Installed, folder, name);
    }
    void Install(const std::string& definition, bool installed, const std::string& folder, const std::string& name)
    {
        sources_.WriteFile("def.xml", definition);
        ASSERT_TRUE(CompileModule(sources_.Path(), "def.xml"));
        const std::string built = sources_.Path() + (installed ? "def.qxm" : "def.xkd");
        fs::copy_file(built, home_.Path() + folder + "/" + name, fs::copy_options::overwrite_existing);
        fs::remove(built);
    }
    static DefinitionText Module(const std::string& title, const std::string& uniqueId, bool installed)
    {
        DefinitionText definition;
        definition.Title = title;
        definition.UniqueId = uniqueId;
        definition.Installed = installed;
        return definition;
    }
    // Packs the definition with the pictures by hand: the compiler refuses an empty picture
    // name and a member that is no picture, which an older module file may still carry.
    void InstallPacked(const DefinitionText& definition, const std::string& name)
    {
        InstallPacked(definition.Text(), name);
    }
    void InstallPacked(const std::string& definition, const std::string& name)
    {
        std::vector<PackedFileBuilder::Member> members = {{"module.def", definition}};
        for (const char* picture :
             {"bad.bmp", "board.bmp", "cut.bmp", "huge.gif", "new.bmp", "token.bmp", "other.bmp"}) {
            members.push_back({picture, TempDir::ReadFile(sources_.Path() + picture)});
        }
        home_.WriteFile("modules/" + name, PackedFileBuilder::Module(members));
    }
    void Start()
    {
        TestRoot{.persistMgr = Made<CPersistMgr>,
                 .imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
                 .contextMgr =
                     [] {
                         auto modules = std::make_shared<CContextMgr>();
                         // Two built-in classes, for their legacy ids; no file of their names is installed.
                         modules->AddBuiltIn("vhev1.qxm", "VHE", "qxm_vornholt_europe_for_vhemc_v1", UnusedMaker);
                         modules->AddBuiltIn("tsxv1.qxm", "TSX", "qxm_tessaro_by_kolt_v1", UnusedMaker);
                         return modules;
                     },
                 .actionMgr = MadeOnRoot<CActionMgr>}
            .Start(monitor_);
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        const auto modules = GetApp()->ContextMgr();
        for (int i = 1; i <= modules->ContextCount(); ++i) {
            titles.push_back(modules->Context(i)->Caption());
        }
        return titles;
    }

    TempDir home_;
    TempDir sources_;
    RecordingMonitor monitor_;

private:
    std::string previousHome_;
};

} // namespace

TEST_F(ContextMgrTest, DiscoveryLoadsUsableFilesSortedAndSkipsTheRestSilently)
{
    Install(Module("Beta", "BETA", true), "modules", "beta.qxm");
    Install(Module("alpha", "ALPHA", true), "modules", "GAMMA.QXM");
    Install(Module("Beta Copy", "BETA", true), "modules", "zeta.qxm"); // same id as beta.qxm
    Install(Module("Aardvark", "AARD", false), "usermods", "mine.xkd");
    Install(Module("Wrong Kind", "WRONG", false), "modules", "wrong.qxm");  // user module in modules/
    Install(Module("Also Wrong", "WRONG2", true), "usermods", "wrong.xkd"); // installed module in usermods/
    Install(Module("Elsewhere", "ELSE", true), "usermods", "else.qxm");     // not an xkd file
    home_.WriteFile("modules/broken.qxm", "not a module file");
    home_.WriteFile("modules/.hidden.qxm", "");

    Start();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"alpha", "Beta", "Aardvark"}));
    const auto modules = GetApp()->ContextMgr();
    EXPECT_EQ(modules->PosOfContext("qxm_BETA_v1"), 2);
    EXPECT_EQ(modules->PosOfContext("QXM_BETA_V1"), 0);
    EXPECT_EQ(modules->PosOfContext("xkd_AARD_v1"), 3);
    EXPECT_TRUE(modules->Context(3)->IsUserDefined());
    EXPECT_EQ(modules->Context(3)->FileExtension(), "wbf");
    EXPECT_EQ(modules->Context(1)->FileExtension(), "qxf");
    // The status texts follow the folder listing; the list is sorted afterwards.
    EXPECT_EQ(monitor_.shown, (std::vector<std::string>{
                                  "Initializing... / 0.2",
                                  "Searching for Games... / 0.2",
                                  "Module 'Beta' was loaded... / 0.1",
                                  "Module 'alpha' was loaded... / 0.1",
                                  "Module 'Aardvark' was loaded... / 0.1",
                                  "Finished... / 0.2",
                                  " / 0.2",
                              }));
    EXPECT_THROW(modules->Context(4), RuntimeError);
}

// A module costs what its header costs at start: one whose definition breaks off megabytes
// after a sound header is found (its body is read only when it is activated), and one whose
// header cannot be read is dropped without a word at start, its reason in the trace.
TEST_F(ContextMgrTest, DiscoveryReadsOnlyTheHeaderAndTracesWhyItDropsAModule)
{
    std::string body;
    for (int i = 0; i < 2000000; ++i) {
        body += "<a/>";
    }
    DefinitionText sound = Module("Long Body", "LONG", true);
    std::string text = sound.Text();
    text.insert(text.find("<board_settings>"), "<!-- " + body + " -->");
    home_.WriteFile("modules/long.qxm", PackedFileBuilder::CutDefinitionModule(text));
    std::string broken = Module("Broken Header", "BROKEN", true).Text();
    std::string stray;
    for (int i = 0; i < 1000; ++i) {
        stray += "<url/>";
    }
    broken.insert(broken.find("<game_info>"), stray);
    home_.WriteFile("modules/broken.qxm", PackedFileBuilder::Module({{"module.def", broken, true}}));
    Install(Module("Plain", "PLAIN", true), "modules", "plain.qxm");

    Start();
    GetApp()->Trace()->SetEnabled(true);
    const std::string traceFile = GetApp()->Trace()->FilePath();
    const auto modules = std::make_shared<CContextMgr>();
    modules->Constructor(monitor_);
    EXPECT_EQ(modules->ContextCount(), 2);
    EXPECT_EQ(modules->Context(1)->Caption(), "Long Body");
    EXPECT_EQ(modules->Context(2)->Caption(), "Plain");
    for (const std::string& shown : monitor_.shown) {
        EXPECT_EQ(shown.find("Broken"), std::string::npos) << shown;
    }
    DisposeApp();

    const std::string trace = TempDir::ReadFile(traceFile);
    EXPECT_NE(trace.find("Definition Dropped: module.def in " + home_.Path() + "modules/broken.qxm"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("Reason: Invalid file format: Element module_def content does not follow the DTD, expecting "
                         "(game_info , game_info_ex? , game_id , board_settings , image_settings , tabs , "
                         "initial_setup_wbf), got (url ...)"),
              std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("long.qxm"), std::string::npos) << trace;
}

// A module whose header the whole reader refuses is not offered: start-up drops it and the
// trace gives the reason that the whole reader would give. xkdc packs no such file; a file
// made elsewhere can hold one.
TEST_F(ContextMgrTest, StartUpDropsAModuleWhoseHeaderBreaksTheOrderOfTheRootsChildren)
{
    // The line of the element in the text, with its line end.
    const auto line = [](const std::string& text, const std::string& element) {
        const std::size_t start = text.find("<" + element + ">");
        return text.substr(start, text.find('\n', start) + 1 - start);
    };
    const auto swapped = [&line](std::string text, const std::string& first, const std::string& second) {
        const std::string pair = line(text, first) + line(text, second);
        return text.replace(text.find(pair), pair.size(), line(text, second) + line(text, first));
    };
    const auto twice = [&line](std::string text, const std::string& element) {
        return text.insert(text.find(line(text, element)), line(text, element));
    };
    const auto strayText = [&line](std::string text) {
        return text.insert(text.find(line(text, "game_id")), "stray text\n");
    };
    const std::string expecting = "Element module_def content does not follow the DTD, expecting (game_info , "
                                  "game_info_ex? , game_id , board_settings , image_settings , tabs , "
                                  "initial_setup_wbf), got (";
    struct Row {
        std::string name; // the module's title, its id and its file's name
        std::function<std::string(const std::string&)> edit;
        std::string reason;
    };
    const std::vector<Row> rows = {
        {"exfirst", [&](const std::string& text) { return swapped(text, "game_info", "game_info_ex"); },
         expecting + "game_info_ex ...)"},
        {"boardfirst", [&](const std::string& text) { return swapped(text, "game_id", "board_settings"); },
         expecting + "game_info game_info_ex board_settings ...)"},
        {"twice", [&](const std::string& text) { return twice(text, "game_info"); },
         expecting + "game_info game_info ...)"},
        {"stray", strayText, expecting + "game_info game_info_ex CDATA ...)"},
    };
    for (const Row& row : rows) {
        InstallPacked(row.edit(Module(row.name, row.name, true).Text()), row.name + ".qxm");
    }
    InstallPacked(Module("Sound", "SOUND", true), "sound.qxm");

    Start();
    GetApp()->Trace()->SetEnabled(true);
    const std::string traceFile = GetApp()->Trace()->FilePath();
    const auto modules = std::make_shared<CContextMgr>();
    modules->Constructor(monitor_);
    EXPECT_EQ(modules->ContextCount(), 1);
    EXPECT_EQ(modules->Context(1)->Caption(), "Sound");
    DisposeApp();

    const std::string trace = TempDir::ReadFile(traceFile);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t dropped =
            trace.find("Definition Dropped: module.def in " + home_.Path() + "modules/" + row.name + ".qxm");
        ASSERT_NE(dropped, std::string::npos) << trace;
        EXPECT_EQ(trace.find("Reason: Invalid file format: " + row.reason, dropped), trace.find("Reason: ", dropped))
            << trace;
    }
}

// Start-up finds a module by the header of its stored definition within its first 64 KB,
// to the byte, and xkdc packs such a definition exactly as it is (one whose header ends a
// byte later it refuses: see its failure cases).
TEST_F(ContextMgrTest, AModuleIsFoundWhenItsHeaderEndsWithinTheFirst64KiloBytes)
{
    struct Row {
        std::size_t headerEnd; // the byte of the stored definition that ends </game_id>
        bool found;
    };
    for (const Row row : {Row{65535, true}, Row{65536, true}, Row{65537, false}}) {
        SCOPED_TRACE(row.headerEnd);
        const std::string text = WithHeaderEndingAt(Module("Bound", "BOUND", true).Text(), row.headerEnd);
        if (row.found) {
            Install(text, true, "modules", "bound.qxm");
            const CResFileMgr packed("bound.qxm", home_.Path() + "modules", std::make_shared<CZlib>());
            const auto stored = packed.UnpackStart("module.def", row.headerEnd + 1);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->find("</game_id>") + std::string("</game_id>").size(), row.headerEnd);
        } else {
            InstallPacked(text, "bound.qxm");
        }
        Start();
        GetApp()->Trace()->SetEnabled(true);
        const std::string traceFile = GetApp()->Trace()->FilePath();
        const auto modules = std::make_shared<CContextMgr>();
        modules->Constructor(monitor_);
        EXPECT_EQ(modules->ContextCount(), row.found ? 1 : 0);
        DisposeApp();
        EXPECT_EQ(TempDir::ReadFile(traceFile).find("the header (up to game_id) does not end within the first 65536 "
                                                    "bytes of module.def in " +
                                                    home_.Path() + "modules/bound.qxm") != std::string::npos,
                  !row.found);
    }
}

// A definition that passes at start-up but whose body cannot be read is refused when the
// module is activated, and the refusal says why, as Install Module does.
TEST_F(ContextMgrTest, ActivationRefusesAnUnreadableDefinitionWithItsReason)
{
    std::string comments;
    for (int i = 0; i < 1800000; ++i) {
        comments += "<!---->";
    }
    DefinitionText definition = Module("Comments", "COMMENTS", true);
    definition.Tabs = DefinitionText::Category("Units", DefinitionText::Token("T1", "Image")) + comments;
    InstallPacked(definition, "comments.qxm");
    Start();
    const auto modules = GetApp()->ContextMgr();
    ASSERT_EQ(modules->ContextCount(), 1);
    try {
        modules->Context(1)->Activate(monitor_);
        ADD_FAILURE() << "activated";
    } catch (const RuntimeError& error) {
        EXPECT_TRUE(error.Description().starts_with("The definition of the module cannot be read: Invalid file "
                                                    "format: The document costs more to parse than this program "
                                                    "allows a module definition"))
            << error.Description();
    }
    EXPECT_EQ(modules->Context(1)->Tokens(), nullptr);
}

TEST_F(ContextMgrTest, LegacyIdsTranslateExactlyBothWays)
{
    Start();
    const auto modules = GetApp()->ContextMgr();
    EXPECT_EQ(modules->TranslateExternalId("VHE"), "qxm_vornholt_europe_for_vhemc_v1");
    EXPECT_EQ(modules->TranslateExternalId("vhe"), "vhe");
    EXPECT_EQ(modules->TranslateInternalId("qxm_tessaro_by_kolt_v1"), "TSX");
    EXPECT_EQ(modules->TranslateInternalId("qxm_BETA_v1"), "qxm_BETA_v1");
    EXPECT_EQ(modules->ContextCount(), 0);
}

TEST_F(ContextMgrTest, ActivationBuildsTokensListsAndCommandsAndDeactivationGivesThemBack)
{
    DefinitionText definition = Module("War", "WAR", true);
    definition.Tabs =
        DefinitionText::Category("Army", DefinitionText::Token("inf", "Quantity") +
                                             DefinitionText::Token("hq", "Image", "", "1", "other.bmp")) +
        DefinitionText::Category(
            "Notes", DefinitionText::Token("note", "Text", "<default_text>x</default_text>") +
                         DefinitionText::Token("n", "Numeric") +
                         DefinitionText::Token("arr", "Arrow", "<line_html_color>#FF0000</line_html_color>"));
    Install(definition, "modules", "war.qxm");
    Start();
    const auto module = GetApp()->ContextMgr()->Context(1);
    EXPECT_EQ(module->MapWidth(), -1);
    EXPECT_EQ(module->Picture()->Width(), 64);

    monitor_.shown.clear();
    module->Activate(monitor_);
    EXPECT_EQ(monitor_.shown, (std::vector<std::string>{"Loading the 'War' Module... / 0.2", "Loading the Map... / 0.0",
                                                        "Loading Unit 1 of 5... / 0.0", "Loading Unit 2 of 5... / 0.0",
                                                        "Loading Unit 3 of 5... / 0.0", "Loading Unit 4 of 5... / 0.0",
                                                        "Loading Unit 5 of 5... / 0.0"}));
    const auto tokens = module->Tokens();
    ASSERT_EQ(tokens->Count(), 5);
    const std::vector<std::string> classes = {"CQuantityToken", "CEmptyToken", "CTextToken", "CNumericToken",
                                              "CArrowToken"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(tokens->Item(i)->Class(), classes[i - 1]);
        EXPECT_EQ(tokens->Item(i)->Index(), i);
    }
    EXPECT_EQ(tokens->Item(3)->Category(), "Notes");
    EXPECT_EQ(module->MapWidth(), 120);
    EXPECT_EQ(module->MapHeight(), 90);
    EXPECT_EQ(tokens->Item(5)->Custom(), "255");
    EXPECT_EQ(module->PalletImgLst()->Count(), 5);
    EXPECT_EQ(module->PalletImgLst()->ImageWidth(), 32);
    EXPECT_EQ(module->UnitImgLst()->ImageHeight(), 36);
    EXPECT_EQ(module->DragImgLst()->ImageWidth(), 32);
    EXPECT_EQ(module->UnitImgLst()->IndexOfKey("hq"), 2);
    ASSERT_EQ(module->CustomActions()->Count(), 2);
    EXPECT_EQ(module->CustomActions()->Item(1)->Caption(), "Reset &Moved");
    EXPECT_EQ(module->CustomActions()->Item(2)->Caption(), "Clear All Arro&ws");
    EXPECT_EQ(module->CustomTools()->Count(), 0);
    const std::vector<int> lent = {module->PalletImgLst()->Index(), module->UnitImgLst()->Index(),
                                   module->DragImgLst()->Index()};
    EXPECT_EQ(lent, (std::vector<int>{1, 2, 3}));

    module->Deactivate();
    EXPECT_EQ(module->Tokens(), nullptr);
    EXPECT_EQ(module->PalletImgLst(), nullptr);
    EXPECT_EQ(module->MapPicture(), nullptr);
    EXPECT_EQ(module->MapWidth(), -1);
    EXPECT_EQ(module->CustomActions()->Count(), 2);
    EXPECT_EQ(GetApp()->ImageListMgr()->GetImageList()->Index(), 1);

    module->Activate(monitor_);
    EXPECT_EQ(module->Tokens()->Count(), 5);
    EXPECT_EQ(module->PalletImgLst()->Index(), 2);
}

// The largest module a definition may describe activates whole: as many tokens, and as many
// categories, as an Integer counts.
TEST_F(ContextMgrTest, TheLargestModuleActivatesWithEveryTokenAndCategory)
{
    constexpr int kMost = 32767;
    struct Row {
        std::string uniqueId;
        int categories;
        int tokensEach;
    };
    const std::vector<Row> rows = {{"ONECATEGORY", 1, kMost}, {"EACHITSOWN", kMost, 1}};
    for (const Row& row : rows) {
        DefinitionText definition = Module(row.uniqueId, row.uniqueId, true);
        // Pictures of one pixel keep the image lists small.
        definition.PalletWidth = definition.PalletHeight = definition.UnitWidth = definition.UnitHeight = "1";
        std::string category;
        for (int t = 1; t <= row.tokensEach; ++t) {
            category += DefinitionText::Token("T" + std::to_string(t), "Image");
        }
        for (int c = 1; c <= row.categories; ++c) {
            const std::string tokens =
                row.tokensEach == 1 ? DefinitionText::Token("T" + std::to_string(c), "Image") : category;
            definition.Tabs += DefinitionText::Category("C" + std::to_string(c), tokens);
        }
        InstallPacked(definition, row.uniqueId + ".qxm");
    }
    Start();
    const auto modules = GetApp()->ContextMgr();
    ASSERT_EQ(modules->ContextCount(), static_cast<int>(rows.size()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.uniqueId);
        const auto module = modules->Context(modules->PosOfContext("qxm_" + row.uniqueId + "_v1"));
        monitor_.shown.clear();
        module->Activate(monitor_);
        const auto tokens = module->Tokens();
        ASSERT_EQ(tokens->Count(), kMost);
        const auto last = tokens->Item(kMost);
        EXPECT_EQ(last->Index(), kMost);
        EXPECT_EQ(last->Id(), "T" + std::to_string(kMost));
        EXPECT_EQ(last->Category(), "C" + std::to_string(row.categories));
        EXPECT_EQ(module->DragImgLst()->IndexOfKey(last->Id()), kMost);
        EXPECT_EQ(monitor_.shown.back(), "Loading Unit 32767 of 32767... / 0.0");
        module->Deactivate();
    }
}

namespace {

// What the definition's text costs the parser, as far as its budget lets it read.
std::int64_t CostOf(const CostliestDefinition& definition)
{
    return BudgetParts::CostOf(XmlDocument::DecodeFileText(definition.Text()));
}

// The fewest comments that, in place of as many of its characters, take the costliest
// definition, which costs that much and no more than the budget, past the parser's budget.
int CommentsPastTheBudget(std::int64_t costliest)
{
    // Each comment costs the same, give or take a byte of rounding.
    const double perComment = static_cast<double>(CostOf({.extraComments = 1000}) - costliest) / 1000;
    int comments = static_cast<int>(static_cast<double>(XmlLimits::kMaxCost - costliest) / perComment) + 1;
    while (comments > 1 && CostOf({.extraComments = comments - 1}) > XmlLimits::kMaxCost) {
        --comments;
    }
    while (CostOf({.extraComments = comments}) <= XmlLimits::kMaxCost) {
        ++comments;
    }
    return comments;
}

} // namespace

// The costliest definition there is compiles, and activates whole both as xkdc stores it and
// as it was written; the same 16 MB with the fewest comments more that pass the parser's
// budget is refused by xkdc and by the reader alike, with the same reason: what the text
// costs and what a definition may cost.
TEST_F(ContextMgrTest, TheCostliestDefinitionActivatesAndOneNotchMoreIsRefusedByXkdcAndTheReaderAlike)
{
    constexpr int kMost = 32767;
    const std::string costliest = CostliestDefinition{}.Text();
    ASSERT_EQ(costliest.size(), std::size_t{16} << 20);
    Install(costliest, true, "modules", "costliest.qxm");
    ASSERT_FALSE(HasFatalFailure());
    InstallPacked(CostliestDefinition{.uniqueId = "WRITTEN"}.Text(), "written.qxm");

    // The budget is what the costliest definition costs, give or take the rounding of its
    // derivation.
    const std::int64_t cost = CostOf({});
    ASSERT_LE(cost, XmlLimits::kMaxCost);
    EXPECT_GE(cost, XmlLimits::kMaxCost / 10 * 9);

    const CostliestDefinition over{.uniqueId = "OVER", .extraComments = CommentsPastTheBudget(cost)};
    ASSERT_EQ(over.Text().size(), costliest.size());
    sources_.WriteFile("over.xml", over.Text());
    const XkdcOutcome compiled = RunCompile(sources_.Path(), "over.xml");
    EXPECT_FALSE(compiled.succeeded);
    // A module file made elsewhere may hold it.
    InstallPacked(over.Text(), "over.qxm");

    Start();
    const auto modules = GetApp()->ContextMgr();
    ASSERT_EQ(modules->ContextCount(), 3);
    for (const char* id : {"qxm_COSTLIEST_v1", "qxm_WRITTEN_v1"}) {
        SCOPED_TRACE(id);
        const auto module = modules->Context(modules->PosOfContext(id));
        module->Activate(monitor_);
        const auto tokens = module->Tokens();
        ASSERT_EQ(tokens->Count(), kMost);
        EXPECT_EQ(tokens->Item(kMost)->Id(), "T" + std::to_string(kMost));
        EXPECT_EQ(tokens->Item(kMost)->Category(), "\xE2\x82\xAC");
        module->Deactivate();
    }

    const auto refused = modules->Context(modules->PosOfContext("qxm_OVER_v1"));
    std::string reason;
    try {
        refused->Activate(monitor_);
        ADD_FAILURE() << "activated";
    } catch (const RuntimeError& error) {
        const std::string unreadable = "The definition of the module cannot be read: Invalid file format: ";
        ASSERT_TRUE(error.Description().starts_with(unreadable)) << error.Description();
        reason = error.Description().substr(unreadable.size());
    }
    EXPECT_EQ(refused->Tokens(), nullptr);
    const std::string costs = "The document costs more to parse than this program allows a module definition: its "
                              "elements, attributes, texts, comments and names take ";
    const std::string most = " bytes up to here, where it allows at most " + std::to_string(XmlLimits::kMaxCost) + ".";
    ASSERT_TRUE(reason.starts_with(costs) && reason.ends_with(most)) << reason;
    EXPECT_GT(std::stoll(reason.substr(costs.size())), XmlLimits::kMaxCost);
    EXPECT_NE(compiled.failureReport.find("Reason:  " + reason + "\n"), std::string::npos) << compiled.failureReport;
}

// xkdc holds a definition to the parser's limits as it stores it, which is what the main
// program reads: a ">" in an attribute value is stored as "&gt;", which costs the parse
// three bytes more. A definition within the limits as written, whose stored form is beyond
// them, is refused by xkdc with the limit the stored form passes.
TEST_F(ContextMgrTest, XkdcRefusesADefinitionWithinTheLimitsOnlyAsWritten)
{
    // The costliest definition with line feeds alone, as xkdc stores it, and comments past
    // the limits in place of some of its characters, so that enough signs fit between the
    // two costs. The limits read no further than they hold, so what a sign saves and a
    // comment costs is measured within them.
    const auto cost = [](const std::string& text) { return BudgetParts::CostOf(XmlDocument::DecodeFileText(text)); };
    const auto stored = [](int comments) {
        std::string text = CostliestDefinition{.extraComments = comments}.Text();
        std::erase(text, '\r');
        return text;
    };
    // The first characters of the name, four at a time, in place of as many signs.
    const auto with = [](const std::string& text, const std::string& sign, int count) {
        const std::size_t name = text.find("<category name=\"") + 16;
        std::string signs;
        for (int i = 0; i < count; ++i) {
            signs += sign;
        }
        return text.substr(0, name) + signs + text.substr(name + 4 * static_cast<std::size_t>(count));
    };
    const std::string plain = stored(0);
    const std::int64_t bare = cost(plain);
    const double eachComment = static_cast<double>(cost(stored(10000)) - bare) / 10000;
    const double writtenSaves = static_cast<double>(bare - cost(with(plain, ">", 1000))) / 1000;
    const double storedSaves = static_cast<double>(bare - cost(with(plain, "&gt;", 1000))) / 1000;
    constexpr double kBeyond = 200000;
    const int comments = static_cast<int>((static_cast<double>(XmlLimits::kMaxCost - bare) + kBeyond) / eachComment);
    const auto signs = static_cast<int>((kBeyond / writtenSaves + kBeyond / storedSaves) / 2);
    const std::string over = stored(comments);
    const std::string written = with(over, ">", signs);
    ASSERT_EQ(with(over, "&gt;", signs).size(), over.size());
    ASSERT_LE(cost(written), XmlLimits::kMaxCost);
    ASSERT_GT(cost(with(over, "&gt;", signs)), XmlLimits::kMaxCost);

    sources_.WriteFile("written.xml", written);
    const XkdcOutcome compiled = RunCompile(sources_.Path(), "written.xml");
    EXPECT_FALSE(compiled.succeeded);
    EXPECT_NE(compiled.failureReport.find("Reason:  The document costs more to parse than this program allows a "
                                          "module definition"),
              std::string::npos)
        << compiled.failureReport;
    EXPECT_NE(compiled.failureReport.find("Location:  BuildFileList\nContext:  module.def as stored, line "),
              std::string::npos)
        << compiled.failureReport;
    EXPECT_FALSE(std::filesystem::exists(sources_.Path() + "written.qxm"));
}

TEST_F(ContextMgrTest, EmptyPalletOrUnitPictureNamesAreSkippedButADragPictureIsRequired)
{
    struct Row {
        const char* what;
        const char* pallet;
        const char* drag;
        const char* unit;
        bool activates;
        int palletImage; // the token's index in the list, 0 for none
        int unitImage;
    };
    const Row rows[] = {
        {"no unit picture", "token.bmp", "token.bmp", "", true, 2, 0},
        {"no palette picture", "", "token.bmp", "other.bmp", true, 0, 2},
        {"neither", "", "other.bmp", "", true, 0, 0},
        {"no drag picture", "token.bmp", "", "token.bmp", false, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        DefinitionText definition = Module(row.what, "EMPTY" + std::to_string(i), true);
        // clang-format off
        definition.Tabs = DefinitionText::Category("A",
            DefinitionText::Token("plain", "Image") +
            std::string("<token token_id=\"odd\" token_type=\"Image\">") +
            "<pallet_image>" + row.pallet + "</pallet_image><drag_image>" + row.drag + "</drag_image>"
            "<map_image>" + row.unit + "</map_image><caption>Odd</caption>"
            "<click_region_x>0</click_region_x><click_region_y>0</click_region_y>"
            "<click_region_w>10</click_region_w><click_region_h>10</click_region_h></token>\n");
        // clang-format on
        InstallPacked(definition, "m" + std::to_string(i) + ".qxm");
    }
    Start();
    const auto modules = GetApp()->ContextMgr();
    ASSERT_EQ(modules->ContextCount(), static_cast<int>(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.what);
        const auto module = modules->Context(modules->PosOfContext("qxm_EMPTY" + std::to_string(i) + "_v1"));
        if (!row.activates) {
            EXPECT_THROW(module->Activate(monitor_), RuntimeError);
            EXPECT_EQ(module->Tokens(), nullptr);
            continue;
        }
        module->Activate(monitor_);
        ASSERT_EQ(module->Tokens()->Count(), 2);
        EXPECT_EQ(module->DragImgLst()->IndexOfKey("odd"), 2);
        EXPECT_EQ(module->PalletImgLst()->IndexOfKey("odd"), row.palletImage);
        EXPECT_EQ(module->UnitImgLst()->IndexOfKey("odd"), row.unitImage);
        EXPECT_EQ(module->PalletImgLst()->Count(), row.palletImage == 0 ? 1 : 2);
        EXPECT_EQ(module->UnitImgLst()->Count(), row.unitImage == 0 ? 1 : 2);
        module->Deactivate();
    }
}

TEST_F(ContextMgrTest, FailedActivationGivesBackWhatItTookAndSetsNothing)
{
    struct Row {
        const char* what;
        DefinitionText definition;
        bool packedByHand = false; // xkdc refuses it
    };
    std::vector<Row> rows;
    rows.push_back({"a token id used twice", Module("Twice", "TWICE", true), true});
    rows.back().definition.Tabs = DefinitionText::Category(
        "A", DefinitionText::Token("t", "Image", "", "1", "token.bmp") + DefinitionText::Token("t", "Image"));
    rows.push_back({"a token picture that is no picture", Module("Bad", "BAD", true), true});
    rows.back().definition.Tabs =
        DefinitionText::Category("A", DefinitionText::Token("t", "Image", "", "1", "token.bmp") +
                                          DefinitionText::Token("u", "Image", "", "1", "bad.bmp"));
    rows.push_back({"a map picture the module file lacks", Module("Mapless", "MAPLESS", true), true});
    rows.back().definition.BoardImage = "absent.bmp";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string name = "m" + std::to_string(i) + ".qxm";
        if (rows[i].packedByHand) {
            InstallPacked(rows[i].definition, name);
        } else {
            Install(rows[i].definition, "modules", name);
        }
    }
    Start();
    const auto modules = GetApp()->ContextMgr();
    ASSERT_EQ(modules->ContextCount(), static_cast<int>(rows.size()));
    for (int i = 1; i <= modules->ContextCount(); ++i) {
        const auto module = modules->Context(i);
        SCOPED_TRACE(module->Caption());
        EXPECT_THROW(module->Activate(monitor_), RuntimeError);
        EXPECT_EQ(module->Tokens(), nullptr);
        EXPECT_EQ(module->PalletImgLst(), nullptr);
        EXPECT_EQ(module->MapPicture(), nullptr);
        // The pool lends the same indexes again: nothing stayed lent.
        const auto probe = GetApp()->ImageListMgr()->GetImageList();
        EXPECT_EQ(probe->Index(), 1);
        GetApp()->ImageListMgr()->ReleaseImageList(probe);
    }
}

// What xkdc now refuses, in a module file packed before it did: the main program refuses it
// when it activates, or when New Game reads its starting game, in the compiler's words.
TEST_F(ContextMgrTest, AModulePackedBeforeItsChecksIsRefusedInTheCompilersWords)
{
    struct Row {
        const char* what;
        std::string tokens;       // the definition's category of tokens
        std::string startingGame; // the initial game's bytes; none when empty
        bool refusedAtActivation;
        std::string compilerReport; // the reason and context lines of xkdc's report
        std::string reason;         // what the main program says after its usual prefix
    };
    const std::string image = "token.bmp";
    const std::vector<Row> rows = {
        {"a token id used twice", DefinitionText::Token("t", "Image") + DefinitionText::Token("t", "Quantity"), "",
         true,
         "Reason:  Id is used by two tokens.\nLocation:  ReadModuleDef\nContext:  token_id \"t\" of tokens 1 and 2",
         "Id is used by two tokens. token_id \"t\" of tokens 1 and 2"},
        {"an empty token id", DefinitionText::Token("t", "Image") + DefinitionText::Token("", "Image"), "", true,
         "Reason:  Id is empty.\nLocation:  ReadModuleDef\nContext:  token_id of token 2",
         "Id is empty. token_id of token 2"},
        {"a metafile picture",
         DefinitionText::Token("t", "Image") + DefinitionText::Token("u", "Image", "", "1", "pawn.wmf"), "", true,
         "Reason:  Metafiles are not supported.\nLocation:  BuildFileList\nContext:  pallet_image in u: pawn.wmf",
         "metafiles are not supported: pawn.wmf"},
        {"a starting game of another module", DefinitionText::Token("t", "Image"),
         GameFileBytes::Of("qxm_OTHER_v1", {"t"}), false,
         "Reason:  Initial setup is a game of another module.\nLocation:  BuildFileList\nContext:  initial_setup_wbf "
         "\"start.qxf\" names the module \"qxm_OTHER_v1\", not \"qxm_M3_v1\"",
         "Initial setup is a game of another module. initial_setup_wbf \"start.qxf\" names the module "
         "\"qxm_OTHER_v1\", not \"qxm_M3_v1\""},
        {"a starting game naming a token the module lacks", DefinitionText::Token("t", "Image"),
         GameFileBytes::Of("qxm_M4_v1", {"t", "ghost"}), false,
         "Reason:  Initial setup has a unit of a token the module lacks.\nLocation:  BuildFileList\nContext:  "
         "initial_setup_wbf \"start.qxf\": token_id \"ghost\"",
         "Initial setup has a unit of a token the module lacks. initial_setup_wbf \"start.qxf\": token_id \"ghost\""},
        {"a token picture that is no picture",
         DefinitionText::Token("t", "Image") + DefinitionText::Token("u", "Image", "", "1", "bad.bmp"), "", true,
         "Reason:  Picture cannot be read.\nLocation:  BuildFileList\nContext:  pallet_image in u: not a bitmap, "
         "JPEG, GIF or icon file: bad.bmp",
         "not a bitmap, JPEG, GIF or icon file: bad.bmp"},
    };
    sources_.WriteFile("pawn.wmf", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(60, '\0'));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.what);
        DefinitionText definition = Module(row.what, "M" + std::to_string(i), true);
        definition.Tabs = DefinitionText::Category("A", row.tokens);
        std::vector<PackedFileBuilder::Member> members = {{"module.def", definition.Text()}};
        if (!row.startingGame.empty()) {
            definition.InitialSetup = "start.qxf";
            members = {{"module.def", definition.Text()}, {"start.qxf", row.startingGame}};
            sources_.WriteFile("start.qxf", row.startingGame);
        }
        sources_.WriteFile("def.xml", definition.Text());
        const XkdcOutcome compiled = RunCompile(sources_.Path(), "def.xml");
        EXPECT_FALSE(compiled.succeeded);
        EXPECT_NE(compiled.failureReport.find(row.compilerReport), std::string::npos) << compiled.failureReport;
        for (const char* picture : {"bad.bmp", "board.bmp", "new.bmp", "token.bmp", "pawn.wmf"}) {
            members.push_back({picture, TempDir::ReadFile(sources_.Path() + picture)});
        }
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
        home_.WriteFile("modules/m" + std::to_string(i) + ".qxm", PackedFileBuilder::Module(members));
    }
    Start();
    const auto modules = GetApp()->ContextMgr();
    ASSERT_EQ(modules->ContextCount(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.what);
        const auto module = modules->Context(modules->PosOfContext("qxm_M" + std::to_string(i) + "_v1"));
        ASSERT_NE(module, nullptr);
        const auto refusal = [&](const std::function<void()>& step) {
            try {
                step();
            } catch (const RuntimeError& error) {
                return error.Description();
            }
            return std::string("not refused");
        };
        if (row.refusedAtActivation) {
            EXPECT_NE(refusal([&] { module->Activate(monitor_); }).find(row.reason), std::string::npos)
                << refusal([&] { module->Activate(monitor_); });
            EXPECT_EQ(module->Tokens(), nullptr);
            continue;
        }
        module->Activate(monitor_);
        GetApp()->SetContext(module);
        EXPECT_EQ(refusal([&] { module->CreateDefaultGame(); }),
                  "The starting game of the module cannot be read: '" + std::string(row.what) + "'. " + row.reason);
        GetApp()->SetContext(nullptr);
        module->Deactivate();
    }
}

TEST_F(ContextMgrTest, DefaultGameIsTheStoredGameOrANewOne)
{
    Install(Module("Plain", "PLAIN", false), "usermods", "plain.xkd");
    Start();
    const auto module = GetApp()->ContextMgr()->Context(1);
    GetApp()->SetContext(module);
    module->Activate(monitor_);
    const auto game = module->CreateDefaultGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Name(), "Untitled");
    ASSERT_EQ(game->MapGroups().Count(), 1);
    const auto map = game->ActiveMapGroup()->ActiveMap();
    EXPECT_EQ(map->Name(), "Initial_Setup");
    EXPECT_EQ(module->Picture()->Width(), 80);

    // Saved, then packed as the initial game of a second module of the same id.
    game->SetDirectory(sources_.Path());
    game->SetFile("start");
    game->SetExtension("wbf");
    game->SetName("Opening");
    GetApp()->SetGame(game);
    ASSERT_TRUE(GetApp()->PersistMgr()->SaveCurrentGame());
    DefinitionText stored = Module("Plain", "PLAIN", false);
    stored.InitialSetup = "start.wbf";
    Install(stored, "usermods", "plain.xkd");
    DisposeApp();
    Start();
    const auto again = GetApp()->ContextMgr()->Context(1);
    GetApp()->SetContext(again);
    again->Activate(monitor_);
    const auto opening = again->CreateDefaultGame();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->Name(), "Opening");
}

TEST_F(ContextMgrTest, ADisposedModuleAnswersEmptyValuesAndRefusesWorkWithAnError)
{
    Install(Module("War", "WAR", true), "modules", "war.qxm");
    Install(Module("Plain", "PLAIN", false), "usermods", "plain.xkd");
    Start();
    const auto modules = GetApp()->ContextMgr();
    ASSERT_EQ(modules->ContextCount(), 2);
    for (int i = 1; i <= modules->ContextCount(); ++i) {
        const auto module = modules->Context(i);
        SCOPED_TRACE(module->Caption());
        const bool userDefined = module->IsUserDefined();
        module->Dispose();
        if (!userDefined) {
            // The definition goes with the module file.
            EXPECT_EQ(module->Id(), "");
            EXPECT_EQ(module->Caption(), "");
            EXPECT_EQ(module->FontName(), "");
            EXPECT_EQ(module->FontSize(), 0.0f);
            EXPECT_FALSE(module->HasTransparentLabel());
            EXPECT_EQ(module->MultiplierPrefix(), "");
            EXPECT_EQ(module->LabelForeColor(), 0);
            EXPECT_EQ(module->LabelBackColor(), 0);
            EXPECT_EQ(module->LabelMovedColor(), 0);
            ASSERT_NE(module->Picture(), nullptr);
            EXPECT_EQ(module->Picture()->Width(), 0);
        }
        EXPECT_THROW(module->Activate(monitor_), RuntimeError);
        EXPECT_THROW(module->CreateDefaultGame(), RuntimeError);
        EXPECT_EQ(module->Tokens(), nullptr);
    }
}

// A game reads its module's members through the file it opened at activation: replacing
// the module file, removing it or putting a named pipe in its place afterwards changes
// nothing that the game shows when it first shows a picture.
TEST_F(ContextMgrTest, PicturesFirstShownAfterTheModuleFileChangesComeFromTheFileOpenedAtActivation)
{
    const std::vector<PathChange> changes = PathChanges([this] {
        sources_.WriteFile("other.qxm", PackedFileBuilder::Module({{"token.bmp", "no picture"}}));
        return sources_.Path() + "other.qxm";
    });
    for (const PathChange& row : changes) {
        SCOPED_TRACE(row.name);
        DefinitionText definition = Module("War", "WAR", true);
        definition.Tabs = DefinitionText::Category("Army", DefinitionText::Token("inf", "Quantity"));
        fs::remove(home_.Path() + "modules/war.qxm");
        Install(definition, "modules", "war.qxm");
        Start();
        const auto module = GetApp()->ContextMgr()->Context(1);
        module->Activate(monitor_);

        row.change(home_.Path() + "modules/war.qxm");
        for (const auto& list : {module->PalletImgLst(), module->UnitImgLst()}) {
            const QImage shown = list->Image("inf");
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(200, 30, 30));
        }
        EXPECT_NE(module->CreateDefaultGame(), nullptr);
        module->Deactivate();
        DisposeApp();
    }
}

// A module file written in place while its game is open (`cat new.qxm > war.qxm`) is noticed
// before a picture is read from it: the pictures not shown yet show as frames, and the module
// shows the new file's pictures once it is made current again.
TEST_F(ContextMgrTest, AModuleFileWrittenInPlaceIsReadAgainWhenTheModuleIsNextMadeCurrent)
{
    DefinitionText definition = Module("War", "WAR", true);
    definition.Tabs = DefinitionText::Category("Army", DefinitionText::Token("inf", "Quantity"));
    Install(definition, "modules", "war.qxm");
    const std::string installed = TempDir::ReadFile(home_.Path() + "modules/war.qxm");
    sources_.WriteFile("token.bmp", TestPictures::Bytes("BMP", 30, 20));
    Install(definition, "modules", "new.qxm");
    const std::string newer = TempDir::ReadFile(home_.Path() + "modules/new.qxm");
    fs::remove(home_.Path() + "modules/new.qxm");
    ASSERT_NE(newer.size(), installed.size());
    Start();
    const auto module = GetApp()->ContextMgr()->Context(1);
    module->Activate(monitor_);
    {
        std::ofstream inPlace(home_.Path() + "modules/war.qxm", std::ios::binary | std::ios::trunc);
        inPlace << newer;
    }
    EXPECT_TRUE(module->UnitImgLst()->Image("inf").isNull());
    module->Deactivate();
    module->Activate(monitor_);
    const QImage shown = module->UnitImgLst()->Image("inf");
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(200, 30, 30));
    module->Deactivate();
}

// A side of 0 takes the first picture's own size, but no more than a side the definition
// may declare: the palette's bound, and the unit pictures' larger one.
TEST_F(ContextMgrTest, ASideOfZeroTakesTheFirstPicturesSizeUpToTheBoundOfADeclaredSide)
{
    sources_.WriteFile("big.bmp", TestPictures::Bytes("BMP", 300, 200));
    DefinitionText definition = Module("War", "WAR", true);
    definition.PalletWidth = definition.PalletHeight = definition.UnitWidth = definition.UnitHeight = "0";
    definition.Tabs = DefinitionText::Category("Army", DefinitionText::Token("inf", "Quantity", "", "1", "big.bmp"));
    Install(definition, "modules", "war.qxm");
    Start();
    const auto module = GetApp()->ContextMgr()->Context(1);
    module->Activate(monitor_);
    EXPECT_EQ(QSize(module->PalletImgLst()->ImageWidth(), module->PalletImgLst()->ImageHeight()), QSize(160, 107));
    EXPECT_EQ(QSize(module->UnitImgLst()->ImageWidth(), module->UnitImgLst()->ImageHeight()), QSize(300, 200));
    EXPECT_EQ(module->PalletImgLst()->Image("inf").size(), QSize(160, 107));
}

// A side of 0 whose first picture cannot be shown (damaged past its start, or costing more
// to decode than any list shows) takes the size of the first picture that can: the module
// plays, and the lost picture shows as a frame of that size. Without any, the list takes a
// drag picture's side.
TEST_F(ContextMgrTest, ASideOfZeroTakesTheSizeOfTheFirstPictureThatCanBeShown)
{
    const struct {
        const char* name;
        const char* first;
        const char* second;
        QSize size;
    } rows[] = {
        {"a damaged first picture", "cut.bmp", "other.bmp", {12, 12}},
        {"a first picture too costly", "huge.gif", "other.bmp", {12, 12}},
        {"no picture to be shown", "cut.bmp", "huge.gif", {32, 32}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DefinitionText definition = Module("War", "WAR", true);
        definition.PalletWidth = definition.PalletHeight = definition.UnitWidth = definition.UnitHeight = "0";
        // Each token's drag picture is whole; its palette and unit pictures are those of the row.
        const auto token = [](const std::string& id, const std::string& picture) {
            return "<token token_id=\"" + id + "\" token_type=\"Quantity\"><pallet_image>" + picture +
                   "</pallet_image><drag_image>token.bmp</drag_image><map_image>" + picture + "</map_image><caption>" +
                   id +
                   "</caption><click_region_x>1</click_region_x><click_region_y>1</click_region_y>"
                   "<click_region_w>1</click_region_w><click_region_h>1</click_region_h></token>";
        };
        definition.Tabs = DefinitionText::Category("Army", token("first", row.first) + token("second", row.second));
        fs::remove(home_.Path() + "modules/war.qxm");
        InstallPacked(definition, "war.qxm");
        Start();
        const auto module = GetApp()->ContextMgr()->Context(1);
        ASSERT_NO_THROW(module->Activate(monitor_));
        for (const auto& list : {module->PalletImgLst(), module->UnitImgLst()}) {
            EXPECT_EQ(QSize(list->ImageWidth(), list->ImageHeight()), row.size);
            EXPECT_TRUE(list->Image("first").isNull());
            EXPECT_EQ(list->Image("second").isNull(), row.size == QSize(32, 32));
        }
        module->Deactivate();
        DisposeApp();
    }
}

// What an older compiler or another tool packed, and today's compiler would refuse or shape
// otherwise, plays: palette pictures of up to 512 pixels (and any side beyond every bound)
// are shown scaled within their room, a text token's label too long for a game file gives
// new units what the file keeps of it, and an arrow or text token may leave out its colour
// or default text, as the document type lets it.
TEST_F(ContextMgrTest, AModulePackedBeforeKeepsPlaying)
{
    DefinitionText definition = Module("Old", "OLD", true);
    definition.PalletWidth = "200";
    definition.PalletHeight = "100";
    definition.UnitWidth = "3000";
    definition.UnitHeight = "1500";
    definition.Tabs = DefinitionText::Category(
        "Army", DefinitionText::Token("long", "Text", "<default_text>" + std::string(300, 'w') + "</default_text>") +
                    DefinitionText::Token("plain", "Text") + DefinitionText::Token("arrow", "Arrow"));
    InstallPacked(definition, "old.qxm");
    Start();
    const auto module = GetApp()->ContextMgr()->Context(1);
    ASSERT_NO_THROW(module->Activate(monitor_));
    EXPECT_EQ(QSize(module->PalletImgLst()->ImageWidth(), module->PalletImgLst()->ImageHeight()), QSize(160, 80));
    EXPECT_EQ(QSize(module->UnitImgLst()->ImageWidth(), module->UnitImgLst()->ImageHeight()), QSize(2048, 1024));
    EXPECT_EQ(module->PalletImgLst()->Image("long").size(), QSize(160, 80));
    const auto tokens = module->Tokens();
    ASSERT_EQ(tokens->Count(), 3);
    EXPECT_EQ(tokens->Item(1)->DefaultCaption(module.get()), std::string(255, 'w'));
    EXPECT_EQ(tokens->Item(1)->ImageWidth(), 2048);
    EXPECT_EQ(tokens->Item(2)->DefaultCaption(module.get()), "Caption plain");
    EXPECT_EQ(tokens->Item(3)->Custom(), "0");
    module->Deactivate();
}

// The compiler packs an arrow token without line_html_color and a text token without
// default_text, as the document type lets it; the module reader takes them by the same rule.
TEST_F(ContextMgrTest, TokensWithoutTheirOptionalElementsPackAndPlay)
{
    DefinitionText definition = Module("Marks", "MARKS", true);
    definition.PalletWidth = definition.PalletHeight = "512";
    definition.Tabs = DefinitionText::Category("Marks", DefinitionText::Token("plain", "Text") +
                                                            DefinitionText::Token("arrow", "Arrow"));
    Install(definition, "modules", "marks.qxm");
    Start();
    const auto module = GetApp()->ContextMgr()->Context(1);
    ASSERT_NO_THROW(module->Activate(monitor_));
    EXPECT_EQ(QSize(module->PalletImgLst()->ImageWidth(), module->PalletImgLst()->ImageHeight()), QSize(160, 160));
    EXPECT_EQ(module->Tokens()->Item(1)->DefaultCaption(module.get()), "Caption plain");
    EXPECT_EQ(module->Tokens()->Item(2)->Custom(), "0");
    module->Deactivate();
}
