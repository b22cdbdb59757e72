#pragma once
// The document type texts that the programs carry as custom resources: the module
// definition's declarations are resource 501 of the main program and 1000 of the compiler.
#include <string>

class XmlDocumentType {
public:
    static constexpr int kMainProgramModuleDef = 501;
    static constexpr int kCompilerModuleDef = 1000;

    // The resource's text converted from Windows-1252 and cut at its first NUL;
    // "" when there is no such resource.
    static std::string Load(int resourceId);
};
