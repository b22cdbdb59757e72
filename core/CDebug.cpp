#include "core/CDebug.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/text/TextCodec.h"

#include <cstdio>
#include <fstream>

CDebug::CDebug(const std::string& appPath) : filePath_(appPath + "debug.txt")
{
    std::remove(filePath_.c_str()); // a file that cannot be deleted stays
}

CDebug::~CDebug()
{
    try {
        SetEnabled(false);
    } catch (const RuntimeError&) {
        // The last line could not be written; nothing is left to report it to.
    }
}

void CDebug::SetEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    if (enabled) {
        WriteLine("[Debug Enabled]");
        indent_ = 1;
    } else {
        indent_ = 0;
        WriteLine("[Debug Disabled]");
    }
    enabled_ = enabled;
}

void CDebug::EnterMethod(std::string_view member, std::string_view className)
{
    if (enabled_) {
        WriteLine("[Enter Method] " + std::string(className) + "." + std::string(member) + " >>>");
        ++indent_;
    }
}

void CDebug::DenoteMethod(std::string_view text)
{
    if (enabled_) {
        WriteLine(std::string(text));
    }
}

void CDebug::ExitMethod()
{
    if (enabled_) {
        if (indent_ > 0) {
            --indent_;
        }
        WriteLine("<<<[Exit Method]");
    }
}

void CDebug::WriteLine(const std::string& text) const
{
    // Opened and closed for every line, so that each one reaches the disk at once.
    std::ofstream file(filePath_, std::ios::binary | std::ios::app);
    file << std::string(static_cast<std::size_t>(indent_), '\t') << TextCodec::ToAnsi(text) << "\r\n";
    if (!file.flush()) {
        throw RuntimeError(Errors::PathFileAccess, "CDebug.WriteLine", filePath_, {filePath_});
    }
}
