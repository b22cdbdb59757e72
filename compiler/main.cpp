// xkdc: compiles the module definition named on the command line into a packed module
// file. The report goes to standard output (success) or standard error (failure), and to
// a message box when a desktop display is there. The exit status is 0 or 1.
#include "compiler/CCompiler.h"
#include "compiler/CDesktop.h"
#include "platform/dialogs/DesktopMessageBox.h"
#include "platform/xml/XmlDocumentType.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    CCompiler compiler(XmlDocumentType::Load(XmlDocumentType::kCompilerModuleDef));
    const bool succeeded = compiler.CompilerMain(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    (succeeded ? std::cout : std::cerr) << compiler.TerminalText() << std::flush;

    const CDesktop desktop = CDesktop::FromEnvironment();
    if (desktop.HasDisplay()) {
        MessageBoxRequest request;
        request.text = compiler.TerminalText();
        request.text.pop_back(); // the terminal's final line end
        request.title = CCompiler::Title();
        request.icon = MessageBoxIcon::Information;
        DesktopMessageBox::Show(request, desktop.PlatformWithFallback());
    }
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
