#pragma once
// The header of a stored module definition: the root and its children up to the end of
// game_id, which the main program reads at start-up to find a module. It must end within
// the definition's first kMaxLength bytes: start-up reads no further, and the compiler
// refuses a definition whose header does not, so that every module it packs is found.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class XmlElement;

class ModuleDefinitionHeader {
public:
    // A real header takes well under a kilobyte; the bound leaves its texts (a copyright
    // notice, say) ample room.
    static constexpr std::int64_t kMaxLength = std::int64_t{64} << 10;

    struct Reading {
        std::shared_ptr<XmlElement> Root; // nullptr when the header cannot be read
        std::string FailureReason;
        bool EndsBeyondBound = false; // the failure: game_id does not end within kMaxLength bytes
    };

    // Reads the header from the stored definition (its bytes in the system code page), no
    // further than its first kMaxLength bytes, whether more or fewer are given.
    static Reading Read(std::string_view documentType, std::string_view stored);
    // Why a header that ends beyond the bound is refused, the definition named as given.
    static std::string BeyondBoundReason(const std::string& definition);
};
