/*
 * Checks a module's initial setup game: its signature, the module it names, whether it unpacks,
 * and a walk over its record. Each problem becomes a Fault holding a short message and a detail
 * naming the member. Caught CGameLimits and RuntimeError exceptions become Faults too.
 */
#include "core/CStartingGameCheck.h"

#include "core/CGameLimits.h"
#include "core/CGameRecordWalk.h"
#include "core/CInputStream.h"
#include "core/CZlib.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/TextCodec.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr std::string_view kSignature = "QX01";
constexpr const char* kSource = "CStartingGameCheck.Check";

} // namespace

std::optional<CStartingGameCheck::Fault> CStartingGameCheck::Check(std::span<const std::uint8_t> file,
                                                                   std::string_view member, std::string_view moduleId,
                                                                   const CRecordTokens& tokens, const CZlib& zlib)
{
    const std::string named = "initial_setup_wbf \"" + std::string(member) + "\"";
    CInputStream stream;
    stream.ConstructFrom(file);
    for (const char expected : kSignature) {
        // Past the end ReadByte gives 0, so a file shorter than four bytes fails here as not a
        // game file.
        if (stream.ReadByte() != static_cast<std::uint8_t>(expected)) {
            return Fault{"Initial setup file is not a game file.", named};
        }
    }
    const std::string fileModule = stream.ReadSmallString();
    // A built-in module's game names it by its legacy id: such a module file serves the
    // built-in module that its file name chooses, whose tokens are the program's own.
    const std::string prefix = TextCodec::Lower(fileModule.substr(0, 4));
    // A module name without either prefix is not checked further and passes.
    if (prefix != "qxm_" && prefix != "xkd_") {
        return std::nullopt;
    }
    // Case is ignored, so names differing only in letter case match.
    if (TextCodec::CompareIgnoringCase(fileModule, moduleId) != 0) {
        return Fault{"Initial setup is a game of another module.",
                     named + " names the module \"" + fileModule + "\", not \"" + std::string(moduleId) + "\""};
    }
    // This is the stated unpacked length; a missing one reads as 0 and leads to the damaged fault
    // below.
    const std::int32_t length = stream.ReadLong();
    try {
        std::shared_ptr<CInputStream> record;
        if (length > 0 && stream.Remaining() > 0) {
            CInputStream packed;
            // Everything after the length is the packed game, copied into a stream of its own for
            // Decompact.
            packed.ConstructFrom(stream.Bytes().subspan(static_cast<std::size_t>(stream.Offset())));
            record = zlib.Decompact(packed, length);
        }
        if (!record) {
            return Fault{"Initial setup file is damaged.",
                         named + ": its game does not unpack to the length it states"};
        }
        const auto walked = CGameRecordWalk::Walk(*record, tokens, kSource);
        if (walked.unknownToken) {
            return Fault{"Initial setup has a unit of a token the module lacks.",
                         named + ": token_id \"" + *walked.unknownToken + "\""};
        }
        // The walked size is compared with the bytes the record has left, and a positive
        // difference is reported as trailing bytes.
        if (const std::int64_t after = record->Remaining() - walked.size.recordBytes; after > 0) {
            return Fault{"Initial setup file is damaged.",
                         named + ": " + std::to_string(after) + " bytes follow the end of its game"};
        }
    } catch (const CGameLimits& refused) {
        return Fault{"Initial setup is too large.", named + ": " + refused.Limit()};
    } catch (const RuntimeError& error) {
        return Fault{"Initial setup file is damaged.", named + ": " + error.Description()};
    }
    return std::nullopt;
}
