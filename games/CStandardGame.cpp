/*
 * Installed definition module: its New Game picture comes through picture_ from the definition's
 * game icon file, and Dispose releases both the module file and the definition.
 */
#include "games/CStandardGame.h"

#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"

std::shared_ptr<::Picture> CStandardGame::Picture() const
{
    return picture_.Get(ResourceFile().get(), Definition() ? Definition()->GameIconFile() : "",
                        CTokenPictures::MainWindowReport(Caption()));
}

void CStandardGame::Dispose()
{
    ReleaseResourceFile();
    ReleaseDefinition();
}

std::string CStandardGame::ActivationText() const
{
    return "Loading the '" + Definition()->Title() + "' Module...";
}
