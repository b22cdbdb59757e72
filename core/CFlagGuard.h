#pragma once
// Holds a flag set for as long as it lives, and clears it afterwards also when the work in
// between fails: the guard of a handler that must not run inside itself.
class CFlagGuard {
public:
    explicit CFlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~CFlagGuard() { flag_ = false; }
    CFlagGuard(const CFlagGuard&) = delete;
    CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
    bool& flag_;
};
