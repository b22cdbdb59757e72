// The compiler's report as the message box shows it: lines separated by a carriage return.
#include "compiler/CCompiler.h"
#include "platform/xml/XmlDocumentType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CCompiler, FailureReportSeparatesLinesWithCarriageReturnsAlone)
{
    CCompiler compiler(XmlDocumentType::Load(XmlDocumentType::kCompilerModuleDef));
    // A file that does not exist makes CompilerMain fail in its command-line check, which the
    // report's Location line names.
    EXPECT_FALSE(compiler.CompilerMain({"missing.xml"}));
    EXPECT_EQ(compiler.ResultMessage(),
              "\tCompile Failed!\r\rReason:  File not found.\rLocation:  InspectCommandLine\rContext:  missing.xml");
    // The terminal copy of the same report uses line feeds and ends with one, while the message
    // box text has no trailing separator.
    EXPECT_EQ(compiler.TerminalText(),
              "\tCompile Failed!\n\nReason:  File not found.\nLocation:  InspectCommandLine\nContext:  missing.xml\n");
}

TEST(CCompiler, TitleNamesTheProgramVersion)
{
    const std::string version = std::to_string(KORVEL_VERSION_MAJOR) + "." + std::to_string(KORVEL_VERSION_MINOR);
    EXPECT_EQ(CCompiler::Title(), "Quenmark Zentavo " + version + " XKD Compiler");
}

} // namespace
