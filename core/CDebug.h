#pragma once
// The method trace: while enabled, every call appends one tab-indented line to
// "debug.txt" in the program folder. It starts disabled; creating it deletes an old file.
#include <string>
#include <string_view>

class CDebug {
public:
    // The trace file lives in the given program folder (with its trailing "/").
    explicit CDebug(const std::string& appPath);
    ~CDebug();
    CDebug(const CDebug&) = delete;
    CDebug& operator=(const CDebug&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void EnterMethod(std::string_view member, std::string_view className);
    void DenoteMethod(std::string_view text);
    void ExitMethod();

    const std::string& FilePath() const { return filePath_; }

private:
    void WriteLine(const std::string& text) const;

    bool enabled_ = false;
    int indent_ = 0;
    std::string filePath_;
};
