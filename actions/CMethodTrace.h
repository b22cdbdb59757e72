#pragma once
// One bracket of the method trace: it enters the method when made and exits when it goes,
// so that an error in between still closes the bracket. Without a trace it writes nothing.
#include <memory>
#include <string>

class CDebug;

class CMethodTrace {
public:
    CMethodTrace(std::shared_ptr<CDebug> trace, const std::string& member, const std::string& className);
    ~CMethodTrace();
    CMethodTrace(const CMethodTrace&) = delete;
    CMethodTrace& operator=(const CMethodTrace&) = delete;

    void Denote(const std::string& text) const;

private:
    std::shared_ptr<CDebug> trace_;
};
