/*
 * Builds the benchmark program folder: each compile writes pictures and a definition text into the
 * source folder, compiles them with CompileModule and moves the result into home's modules or
 * usermods folder. The constructor compiles one installed module and copies it, and AddUserModule
 * compiles more user modules the same way. The picture counters carry across compiles, so pictures
 * already written are reused and only the missing ones are added. ReadEveryDefinition then opens
 * m1.qxm to m<count>.qxm.
 */
#include "ModuleFolder.h"

#include "DefinitionText.h"
#include "XkdcCompile.h"
#include "support/TestPictures.h"

#include "core/CZlib.h"
#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

ModuleFolder::ModuleFolder(int count, int installedTokens, int userTokens) : count_(count)
{
    ::setenv("KORVEL_HOME", home.Path().c_str(), 1);
    // Both folders must exist before Compile renames its output into them.
    std::filesystem::create_directories(home.Path() + "modules");
    std::filesystem::create_directories(home.Path() + "usermods");
    for (const char* name : {"board.bmp", "new.bmp"}) {
        source.WriteFile(name, TestPictures::Bytes("BMP", 200, 150));
    }
    // Compiled once; the copies below are byte-identical, so a count of 1 or less makes no copies.
    Compile(true, "", installedTokens, "", Categories::One, "modules/m1.qxm");
    if (userTokens > 0) {
        Compile(false, "", userTokens, "", Categories::One, "usermods/big.xkd");
    }
    for (int m = 2; m <= count; ++m) {
        std::filesystem::copy_file(home.Path() + "modules/m1.qxm",
                                   home.Path() + "modules/m" + std::to_string(m) + ".qxm");
    }
}

void ModuleFolder::AddUserModule(const std::string& name, int tokens, const std::string& sharedPicture,
                                 Categories categories, int ownSide, int declaredPalletSide, int declaredUnitSide)
{
    Compile(false, name, tokens, sharedPicture, categories, "usermods/" + name + ".xkd", ownSide, declaredPalletSide,
            declaredUnitSide);
}

void ModuleFolder::Compile(bool installed, const std::string& title, int tokens, const std::string& sharedPicture,
                           Categories categories, const std::string& target, int ownSide, int declaredPalletSide,
                           int declaredUnitSide)
{
    if (!sharedPicture.empty()) {
        source.WriteFile("shared.bmp", sharedPicture);
    }
    // With ownSide 0 the token pictures are t<t>.bmp; with a side they are s<side>_<t>.bmp, so
    // squares of different sides never overwrite each other.
    const auto ownPicture = [ownSide](int t) {
        return ownSide > 0 ? "s" + std::to_string(ownSide) + "_" + std::to_string(t) + ".bmp"
                           : "t" + std::to_string(t) + ".bmp";
    };
    // A side not seen yet gets a new entry of 0 in the map. Only pictures made+1 to tokens are
    // written: 50 tokens first writes t1 to t50, a later 500 adds t51 to t500. None are written
    // when a shared picture is given.
    int& made = ownSide > 0 ? squarePictures_[ownSide] : tokenPictures_;
    for (; made < tokens && sharedPicture.empty(); ++made) {
        const int t = made + 1;
        const int width = ownSide > 0 ? ownSide : 32;
        const int height = ownSide > 0 ? ownSide : 30;
        // Colour from t: red t % 256, green t / 256 % 256, so t = 300 gives (44, 1, 9), a distinct
        // picture for each token up to 65536.
        source.WriteFile(ownPicture(t), TestPictures::Bytes("BMP", width, height, qRgb(t % 256, t / 256 % 256, 9)));
    }
    DefinitionText definition;
    definition.Installed = installed;
    if (declaredPalletSide > 0) {
        definition.PalletWidth = definition.PalletHeight = std::to_string(declaredPalletSide);
    }
    if (declaredUnitSide > 0) {
        definition.UnitWidth = definition.UnitHeight = std::to_string(declaredUnitSide);
    }
    if (!title.empty()) {
        definition.Title = title;
        definition.UniqueId = title;
    }
    std::string list;
    for (int t = 1; t <= tokens; ++t) {
        const std::string id = "t" + std::to_string(t);
        const std::string token = DefinitionText::Token(id, t % 2 ? "Quantity" : "Image", "", "1",
                                                        sharedPicture.empty() ? ownPicture(t) : "shared.bmp");
        // EachToken puts every token in a category of its own; One gathers all of them into the
        // single category "All".
        if (categories == Categories::EachToken) {
            definition.Tabs += DefinitionText::Category("Category " + id, token);
        } else {
            list += token;
        }
    }
    if (categories == Categories::One) {
        definition.Tabs = DefinitionText::Category("All", list);
    }
    source.WriteFile("def.xml", definition.Text());
    // Without a compiled module the benchmarks have nothing to measure, so the process stops.
    if (!CompileModule(source.Path(), "def.xml")) {
        std::abort();
    }
    // The compiled file is def.qxm for an installed module and def.xkd for a user module.
    std::filesystem::rename(source.Path() + (installed ? "def.qxm" : "def.xkd"), home.Path() + target);
    // Removed so that a later compile naming its own pictures does not find it; the next shared
    // compile writes it again.
    if (!sharedPicture.empty()) {
        std::filesystem::remove(source.Path() + "shared.bmp");
    }
}

void ModuleFolder::ReadEveryDefinition() const
{
    const auto zlib = std::make_shared<CZlib>();
    const std::string folder = home.Path() + "modules/";
    for (int m = 1; m <= count_; ++m) {
        // Each module gets its own reader; the zlib instance is shared.
        const auto reader = std::make_shared<CResFileMgr>("m" + std::to_string(m) + ".qxm", folder, zlib);
        CModuleDefinition definition;
        benchmark::DoNotOptimize(definition.LoadHeader(reader));
    }
}
