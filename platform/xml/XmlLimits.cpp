#include "platform/xml/XmlLimits.h"

#include "platform/xml/XmlDeclarations.h"

#include <libxml/globals.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <unordered_set>

// Walks the text as the parser would split it into markup and character data, and adds up
// what the parser keeps of each piece. For a text that is well-formed up to a start tag it
// sees that tag as the parser does; past the first fault the parser stops anyway.
class XmlLimits::Scan::Scanner {
    // Enough of a name to recognise it in a refusal.
    static constexpr std::size_t kShownNameLength = 40;

public:
    Scanner(std::string_view documentType, std::string_view text, int firstLine)
        : declarations_(documentType), text_(text), line_(firstLine)
    {
    }

    std::optional<XmlParseError> Run(std::size_t end)
    {
        while (position_ < end && position_ < text_.size()) {
            if (auto failure = Next()) {
                return failure;
            }
        }
        if (position_ == text_.size() && inRun_) {
            return EndRun();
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
            if (!inRun_) {
                StartRun();
            }
            if (text_[position_] == '&') {
                if (auto failure = Reference(position_)) {
                    return failure;
                }
            }
            ++runLength_;
            Advance(1);
            return std::nullopt;
        }
        if (StartsWith("<![CDATA[")) {
            const std::size_t length = LengthTo("]]>", position_ + 9);
            if (!inRun_) {
                StartRun();
            }
            runLength_ += length;
            Advance(9 + length + 3);
            return Checked();
        }
        if (inRun_) {
            if (auto failure = EndRun()) {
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
        runLength_ = 0;
    }

    // The parser keeps a copy of every run of its own, a short one too (see XmlDocument).
    std::optional<XmlParseError> EndRun()
    {
        inRun_ = false;
        Charge(kNodeCost + TextCost(static_cast<std::int64_t>(runLength_)));
        return Checked();
    }

    // An entity reference at the position: only the predefined entities and character
    // references, as the document type declares no entity.
    std::optional<XmlParseError> Reference(std::size_t at)
    {
        static constexpr std::array<std::string_view, 5> kPredefined = {"lt", "gt", "amp", "apos", "quot"};
        if (At(at + 1) == '#') {
            return std::nullopt;
        }
        std::size_t end = at + 1;
        while (end < text_.size() && text_[end] != ';' && !IsNameEnd(text_[end]) && text_[end] != '<' &&
               text_[end] != '&' && text_[end] != '"' && text_[end] != '\'') {
            ++end;
        }
        const std::string_view name = text_.substr(at + 1, end - at - 1);
        if (At(end) != ';' || std::find(kPredefined.begin(), kPredefined.end(), name) != kPredefined.end()) {
            return std::nullopt; // a reference without its end is the parser's to refuse
        }
        return Failure("No declaration for entity " + Shown(name) + " in the document type.");
    }

    // A comment, processing instruction or attribute value: the parser gathers it in a
    // buffer of its own before the tree gets its copy.
    std::int64_t Gathered(std::size_t length)
    {
        longestGathered_ = std::max(longestGathered_, static_cast<std::int64_t>(length));
        return TextCost(static_cast<std::int64_t>(length));
    }

    void Charge(std::int64_t cost) { cost_ += cost; }

    // A name in the parser's dictionary costs once, however often it is used.
    void Name(std::string_view name)
    {
        if (names_.insert(name).second) {
            Charge(NameCost(static_cast<std::int64_t>(name.size())));
        }
    }

    // Whether the name at the position is one to look up: a text cut within a name, or a
    // name missing, is the parser's to refuse.
    bool Judged(std::size_t position, std::size_t length) const
    {
        return length > 0 && position + length < text_.size();
    }

    // A name as a refusal shows it: a long one cut, at a character's start.
    static std::string Shown(std::string_view name)
    {
        if (name.size() <= kShownNameLength) {
            return std::string(name);
        }
        std::size_t cut = kShownNameLength;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        return std::string(name.substr(0, cut)) + "...";
    }

    XmlParseError Failure(const std::string& reason) const { return XmlParseError(reason, "", line_); }

    std::optional<XmlParseError> Checked() const
    {
        if (Names() > XmlLimits::kMaxNames) {
            return Failure("The document has more distinct names than this program reads: " + std::to_string(Names()) +
                           " distinct processing instruction targets and names of the document type up to here, "
                           "where it reads at most " +
                           std::to_string(XmlLimits::kMaxNames) + ".");
        }
        if (Cost() > XmlLimits::kMaxCost) {
            return Failure("The document costs more to parse than this program allows a module definition: its "
                           "elements, attributes, texts, comments and names take " +
                           std::to_string(Cost()) + " bytes up to here, where it allows at most " +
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
        const std::string_view element = text_.substr(position_ + 1, nameLength);
        if (Judged(position_ + 1, nameLength) && !declarations_.DeclaresElement(element)) {
            return Failure("No declaration for element " + Shown(element) + " in the document type.");
        }
        Charge(kNodeCost);
        Name(element);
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
            if (auto failure = Attribute(element)) {
                return failure;
            }
            if (tagBroken_) {
                // The parser stops at it: what follows up to the tag's end is not judged.
                tagBroken_ = false;
                Advance(LengthTo(">", position_));
            }
        }
        return Checked();
    }

    // name = "value": the attribute, its name and its value's text. A namespace declaration
    // is an attribute like any other here, which the document type does not declare.
    std::optional<XmlParseError> Attribute(std::string_view element)
    {
        const std::size_t nameLength = std::max<std::size_t>(NameLength(position_), 1);
        const std::string_view name = text_.substr(position_, nameLength);
        if (Judged(position_, nameLength) && !declarations_.DeclaresAttribute(element, name)) {
            return Failure("No declaration for attribute " + Shown(name) + " of element " + Shown(element) +
                           " in the document type.");
        }
        Name(name);
        Advance(nameLength);
        while (IsBlank(At(position_)) || At(position_) == '=') {
            Advance(1);
        }
        const char quote = At(position_);
        if (quote != '"' && quote != '\'') {
            Charge(kAttributeCost);
            tagBroken_ = true;
            return std::nullopt;
        }
        const std::size_t length = LengthTo(std::string_view(&quote, 1), position_ + 1);
        const std::string_view value = text_.substr(position_ + 1, length);
        for (std::size_t at = value.find('&'); at != std::string_view::npos; at = value.find('&', at + 1)) {
            if (auto failure = Reference(position_ + 1 + at)) {
                return failure;
            }
        }
        Charge(kAttributeCost + Gathered(length));
        Advance(1 + length + 1);
        return std::nullopt;
    }

    XmlDeclarations declarations_;
    std::string_view text_;
    std::size_t position_ = 0;
    int line_;
    int depth_ = 0;
    std::int64_t cost_ = 0;
    std::int64_t longestGathered_ = 0;
    std::unordered_set<std::string_view> names_;
    bool tagBroken_ = false; // an attribute's value without quotes
    bool inRun_ = false;     // within a run of character data
    std::size_t runLength_ = 0;
};

int XmlLimits::ParserVersion()
{
    return std::atoi(xmlParserVersion);
}

XmlLimits::Scan::Scan(std::string_view documentType, std::string_view text, int firstLine)
    : scanner_(std::make_unique<Scanner>(documentType, text, firstLine))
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
