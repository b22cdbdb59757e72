#include "platform/XmlLimits.h"

#include <algorithm>
#include <string>
#include <unordered_set>

// Walks the text as the parser would split it into markup and character data, and adds up
// what the parser keeps of each piece. For a text that is well-formed up to a start tag it
// sees that tag as the parser does; past the first fault the parser stops anyway.
class XmlLimits::Scan::Scanner {
    static constexpr auto kSharedLength = static_cast<std::size_t>(XmlLimits::kSharedLength);
    static constexpr auto kSharedBlankLength = static_cast<std::size_t>(XmlLimits::kSharedBlankLength);

public:
    Scanner(std::string_view text, int firstLine) : text_(text), line_(firstLine) {}

    std::optional<XmlParseError> Run(std::size_t end)
    {
        while (position_ < end && position_ < text_.size()) {
            if (auto failure = Next()) {
                return failure;
            }
        }
        if (position_ == text_.size() && inRun_) {
            return EndRun(false);
        }
        return std::nullopt;
    }

    std::int64_t Cost() const { return cost_ + longestGathered_; }
    std::int64_t Names() const { return static_cast<std::int64_t>(names_.size()); }

private:
    bool StartsWith(std::string_view markup) const { return text_.substr(position_).starts_with(markup); }
    char At(std::size_t position) const { return position < text_.size() ? text_[position] : '\0'; }

    void Advance(std::size_t count)
    {
        const std::size_t end = std::min(position_ + count, text_.size());
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(position_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        cost_ += static_cast<std::int64_t>(end - position_); // the parser's own copy of the text
        position_ = end;
    }

    // The length up to the end markup, and the position past it.
    std::size_t LengthTo(std::string_view end, std::size_t from) const
    {
        const std::size_t found = text_.find(end, from);
        return (found == std::string_view::npos ? text_.size() : found) - from;
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool IsNameEnd(char c) { return IsBlank(c) || c == '/' || c == '>' || c == '=' || c == '?' || c == '\0'; }

    // Steps over the next character of character data, or the next piece of markup.
    std::optional<XmlParseError> Next()
    {
        if (text_[position_] != '<') {
            CharacterData(text_[position_]);
            Advance(1);
            return std::nullopt;
        }
        if (StartsWith("<![CDATA[")) {
            const std::size_t length = LengthTo("]]>", position_ + 9);
            if (!inRun_) {
                StartRun();
            }
            runLength_ += length;
            runInterned_ = false;
            Advance(9 + length + 3);
            return Checked();
        }
        if (inRun_) {
            // The parser shares a short run, or a blank one, that its fast path hands over whole
            // up to a tag: it keeps no copy of it, only its one entry in the names.
            if (auto failure = EndRun(At(position_ + 1) != '!')) {
                return failure;
            }
        }
        if (StartsWith("<!--")) {
            const std::size_t length = LengthTo("-->", position_ + 4);
            Charge(kNodeCost + Gathered(length));
            Advance(4 + length + 3);
            return Checked();
        }
        if (StartsWith("<?")) {
            const std::size_t target = NameLength(position_ + 2);
            Name(text_.substr(position_ + 2, target));
            const std::size_t length = LengthTo("?>", position_ + 2 + target);
            Charge(kNodeCost + Gathered(length));
            Advance(2 + target + length + 2);
            return Checked();
        }
        if (StartsWith("</")) {
            --depth_;
            Advance(2 + LengthTo(">", position_ + 2) + 1);
            return std::nullopt;
        }
        if (StartsWith("<!")) {
            Advance(2 + LengthTo(">", position_ + 2) + 1);
            return std::nullopt;
        }
        return StartTag();
    }

    std::size_t NameLength(std::size_t from) const
    {
        std::size_t end = from;
        while (!IsNameEnd(At(end))) {
            ++end;
        }
        return end - from;
    }

    void StartRun()
    {
        inRun_ = true;
        runStart_ = position_;
        runLength_ = 0;
        runInterned_ = true;
        runBlank_ = true;
    }

    // Only plain ASCII without references or carriage returns reaches the parser's fast path.
    void CharacterData(char c)
    {
        if (!inRun_) {
            StartRun();
        }
        ++runLength_;
        const auto byte = static_cast<unsigned char>(c);
        runBlank_ = runBlank_ && IsBlank(c);
        if (c == '&' || c == '\r' || byte >= 0x80 || (byte < 0x20 && c != '\t' && c != '\n')) {
            runInterned_ = false;
        }
    }

    std::optional<XmlParseError> EndRun(bool beforeTag)
    {
        inRun_ = false;
        const bool shared = beforeTag && runInterned_ &&
                            (runLength_ <= kSharedLength || (runBlank_ && runLength_ < kSharedBlankLength));
        if (shared) {
            Charge(kNodeCost);
            Name(text_.substr(runStart_, runLength_));
        } else {
            Charge(kNodeCost + TextCost(static_cast<std::int64_t>(runLength_)));
        }
        return Checked();
    }

    // A comment, processing instruction or attribute value: the parser gathers it in a
    // buffer of its own before the tree gets its copy.
    std::int64_t Gathered(std::size_t length)
    {
        longestGathered_ = std::max(longestGathered_, static_cast<std::int64_t>(length));
        return TextCost(static_cast<std::int64_t>(length));
    }

    void Charge(std::int64_t cost) { cost_ += cost; }

    // A name in the parser's dictionary costs once, however often it is used; a prefixed
    // name also enters its prefix and its local part.
    void Name(std::string_view name)
    {
        if (names_.insert(name).second) {
            Charge(NameCost(static_cast<std::int64_t>(name.size())));
            if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
                Name(name.substr(0, colon));
                Name(name.substr(colon + 1));
            }
        }
    }

    XmlParseError Failure(const std::string& reason) const { return XmlParseError(reason, "", line_); }

    std::optional<XmlParseError> Checked() const
    {
        if (Names() > XmlLimits::kMaxNames) {
            return Failure(
                "The document has more distinct names than any module definition: " + std::to_string(Names()) +
                " distinct names up to here, where a module definition holds at most " +
                std::to_string(XmlLimits::kMaxNames) + ".");
        }
        if (Cost() > XmlLimits::kMaxCost) {
            return Failure("The document costs more to parse than any module definition: its elements, "
                           "attributes, texts, comments and names take " +
                           std::to_string(Cost()) + " bytes up to here, where a module definition takes at most " +
                           std::to_string(XmlLimits::kMaxCost) + ".");
        }
        return std::nullopt;
    }

    std::optional<XmlParseError> StartTag()
    {
        if (++depth_ > XmlLimits::kMaxDepth) {
            return Failure("The document nests elements deeper than " + std::to_string(XmlLimits::kMaxDepth) +
                           " levels.");
        }
        const std::size_t nameLength = NameLength(position_ + 1);
        Charge(kNodeCost);
        Name(text_.substr(position_ + 1, nameLength));
        Advance(1 + nameLength);
        int attributes = 0;
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c == '>' || StartsWith("/>")) {
                if (c == '/') {
                    --depth_;
                }
                Advance(c == '>' ? 1 : 2);
                return Checked();
            }
            if (IsBlank(c)) {
                Advance(1);
                continue;
            }
            if (++attributes > XmlLimits::kMaxAttributes) {
                return Failure("A start tag has more than " + std::to_string(XmlLimits::kMaxAttributes) +
                               " attributes.");
            }
            Attribute();
        }
        return Checked();
    }

    // name = "value": the attribute, its name and its value's text.
    void Attribute()
    {
        const std::size_t nameLength = std::max<std::size_t>(NameLength(position_), 1);
        Name(text_.substr(position_, nameLength));
        Advance(nameLength);
        while (IsBlank(At(position_)) || At(position_) == '=') {
            Advance(1);
        }
        const char quote = At(position_);
        if (quote != '"' && quote != '\'') {
            Charge(kAttributeCost);
            return;
        }
        const std::size_t length = LengthTo(std::string_view(&quote, 1), position_ + 1);
        const std::string_view value = text_.substr(position_ + 1, length);
        const bool shared = length <= kSharedLength && std::all_of(value.begin(), value.end(), [](char v) {
                                return static_cast<unsigned char>(v) >= 0x20 && static_cast<unsigned char>(v) < 0x80 &&
                                       v != '&' && v != '<';
                            });
        if (shared) {
            Charge(kAttributeCost);
            Name(value);
        } else {
            Charge(kAttributeCost + Gathered(length));
        }
        Advance(1 + length + 1);
    }

    std::string_view text_;
    std::size_t position_ = 0;
    int line_;
    int depth_ = 0;
    std::int64_t cost_ = 0;
    std::int64_t longestGathered_ = 0;
    std::unordered_set<std::string_view> names_;
    bool inRun_ = false; // within a run of character data
    std::size_t runStart_ = 0;
    std::size_t runLength_ = 0;
    bool runInterned_ = false; // plain enough for the parser to share it
    bool runBlank_ = false;
};

XmlLimits::Scan::Scan(std::string_view text, int firstLine) : scanner_(std::make_unique<Scanner>(text, firstLine))
{
}

XmlLimits::Scan::~Scan() = default;

std::optional<XmlParseError> XmlLimits::Scan::To(std::size_t length)
{
    if (!failure_) {
        failure_ = scanner_->Run(length);
    }
    return failure_;
}

std::int64_t XmlLimits::Scan::Cost() const
{
    return scanner_->Cost();
}

std::int64_t XmlLimits::Scan::Names() const
{
    return scanner_->Names();
}
