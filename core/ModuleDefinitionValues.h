#pragma once
// How the texts of a module definition become values: numbers, colours, the label
// transparency flag, the version checks, the module id and the member names. The compiler
// and the module reader both convert through here, so they always agree.
#include "core/COutputStream.h"
#include "platform/xml/XmlLimits.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ModuleDefinitionValues {
public:
    // Label colours when the optional elements are absent (red in the low byte).
    static constexpr std::int32_t kDefaultLabelTextColor = 65535;  // yellow
    static constexpr std::int32_t kDefaultLabelMovedColor = 65280; // green
    static constexpr std::int32_t kDefaultLabelBackColor = 0;      // black
    // The newest format_version this program reads.
    static constexpr double kFormatVersion = 1.0;
    // The most categories, and tokens in all, that a module can have: the main program
    // counts both in Integers.
    static constexpr int kMaxCategories = std::numeric_limits<std::int16_t>::max();
    static constexpr int kMaxTokens = std::numeric_limits<std::int16_t>::max();
    // The largest side, in pixels, that a palette picture is shown at: the palette is one
    // picture wide, and with its button, a scroll button and the tab strip's borders (53 pixels
    // at most) it stays within a third of the smallest screen the program serves (640 x 480),
    // and shows three pictures in a third of its height. A larger side is scaled down to it.
    static constexpr int kMaxPalletSide = 160;
    // The largest palette picture side that a definition may give: what modules packed before
    // were given, shown scaled down within kMaxPalletSide.
    static constexpr int kMaxWrittenPalletSide = 512;
    // The largest side of a unit picture: what the image list fits and keeps (16 MiB a picture
    // at 2048, a third of what it keeps beside the pictures a paint shows).
    static constexpr int kMaxUnitSide = 2048;
    // The image sizes that image_settings gives, by element name: each height before its width.
    static constexpr const char* kPictureSides[] = {"pallet_img_height", "pallet_img_width", "map_image_height",
                                                    "map_image_width"};
    // The largest side that the element of kPictureSides may give.
    static int MostPictureSide(std::string_view element);
    // The largest side that the picture of the element of kPictureSides is shown at.
    static int MostShownSide(std::string_view element);
    // Why the compiler refuses a picture side, or nothing: 0 (the first picture's own size)
    // up to MostPictureSide.
    static std::optional<std::string> PictureSideRefusal(std::string_view element, std::int32_t side);
    // The size, in pixels, that pictures of a definition's width and height are shown at: a
    // side of 0 stays 0 (the first picture's own), a negative one is 0 too, and a size beyond
    // the largest side shown is scaled down to it with its aspect kept, so that a module
    // packed by another tool shows its pictures however large it sizes them.
    struct PictureSize {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        bool operator==(const PictureSize&) const = default;
    };
    static PictureSize ShownPictureSize(std::int32_t width, std::int32_t height, int mostSide);

    // The most bytes of a key, in the Windows-1252 code page, that a game file keeps: the
    // module id and token ids are stored as SmallStrings and looked up again when it opens.
    static constexpr std::size_t kMaxKeyBytes = COutputStream::kSmallStringLimit;
    // The most bytes, in Windows-1252, of the label that a text token gives a new unit: the
    // game file keeps a unit's caption as a SmallString.
    static constexpr std::size_t kMaxLabelBytes = COutputStream::kSmallStringLimit;

    // Why a key or a label cannot be kept whole by a game file, as the compiler reports it:
    // the reason and the context naming the text and the bound.
    struct TextFault {
        std::string Reason;
        std::string Context;
        // Both in one line, as the main program gives it.
        std::string Text() const { return Reason + " " + Context; }
    };

    // The text without leading and trailing white space (blanks, tabs, line ends).
    static std::string Trim(std::string_view text);

    // The number at the start of the text: leading white space skipped, an optional sign,
    // digits with "." as the decimal point and an optional exponent; 0 when there is none.
    static double Number(std::string_view text);
    // Number rounded to the nearest whole number, a half to the even one, kept within a
    // 32-bit Long (sizes and click regions).
    static std::int32_t WholeNumber(std::string_view text);
    // Number as a Single (the label font size).
    static float SingleNumber(std::string_view text);

    // "#RRGGBB" (hexadecimal digits in either case, surrounding white space ignored) as
    // red + 256 x green + 65536 x blue; any other text gives 0 (black).
    static std::int32_t HtmlColorToLong(std::string_view text);

    // "True" or "False" in any letter case, or a number (0 false, any other true);
    // nothing for any other text (label_is_transparent).
    static std::optional<bool> Boolean(std::string_view text);

    // Whether a program of the given version may load a module whose min_qx_version is
    // the text: up to three numbers separated by points, compared part by part; an empty
    // text is refused and parts after the third are ignored.
    static bool AcceptsMinVersion(std::string_view text, int major, int minor, int revision);
    // Whether the format_version's number is one this program reads (at most 1).
    static bool AcceptsFormatVersion(std::string_view text);

    // "qxm_" for an installed module (one with game_info_ex), else "xkd_", then the unique
    // id, "_v" and the version, exactly as written.
    static std::string ModuleId(bool installed, std::string_view uniqueId, std::string_view version);
    // The packed file's extension: "qxm" for an installed module, else "xkd".
    static std::string FileExtension(bool installed);
    // Nothing when a game file keeps the key whole, so that a saved game finds it again;
    // else why not: longer than kMaxKeyBytes, or holding a character that the code page
    // lacks (RecordText). What names the key in the definition ("token_id").
    static std::optional<TextFault> CheckKey(std::string_view what, std::string_view key);
    // Nothing when a game file keeps whole the label that a text token gives a new unit: its
    // default_text, or its caption when that is empty. Else why not, as for a key, naming
    // the element and the token.
    static std::optional<TextFault> CheckTextTokenLabel(std::string_view tokenId, std::string_view defaultText,
                                                        std::string_view caption);
    // The label that a text token gives a new unit as a game file keeps it: its default_text,
    // or its caption when that is empty, with "?" for each character that the code page lacks
    // and cut to kMaxLabelBytes, so that a saved game gives back what was shown. The compiler
    // refuses a label that this changes; a module packed before plays with it.
    static std::string KeptTextTokenLabel(std::string_view defaultText, std::string_view caption);
    // Nothing when every token has an id of its own, so that its palette button, its units
    // and its images are found by it; else why not: an empty id, or one that an earlier
    // token has (compared exactly, as the module finds its tokens). The ids in table order.
    static std::optional<TextFault> CheckTokenIds(const std::vector<std::string>& ids);

    // The member name under which a file that the definition names is packed and looked
    // up: the text trimmed and in lower case (the letters of Windows-1252 included).
    static std::string MemberName(std::string_view text);
    // What tells members apart and finds them: the member name with "/" read as "\", as
    // Windows reads a path, so that one file named both ways is one member.
    static std::string MemberKey(std::string_view text);
};

// The parser's budget holds the largest definition there is.
static_assert(XmlLimits::kDefinitionTokens == ModuleDefinitionValues::kMaxTokens);
