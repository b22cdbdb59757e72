#include "platform/XmlLimits.h"

#include <string>

// Walks the text as the parser would split it into markup and character data. For a text
// that is well-formed up to a start tag it sees that tag as the parser does; past the first
// fault the parser stops anyway.
class XmlLimits::Scan::Scanner {
public:
    Scanner(std::string_view text, int firstLine) : text_(text), line_(firstLine) {}

    std::optional<XmlParseError> Run(std::size_t end)
    {
        while (position_ < end && position_ < text_.size()) {
            if (text_[position_] != '<') {
                Advance(1);
            } else if (StartsWith("<!--")) {
                SkipPast("-->");
            } else if (StartsWith("<![CDATA[")) {
                SkipPast("]]>");
            } else if (StartsWith("<?")) {
                SkipPast("?>");
            } else if (StartsWith("</")) {
                --depth_;
                SkipPast(">");
            } else if (StartsWith("<!")) {
                SkipPast(">");
            } else if (auto failure = StartTag()) {
                return failure;
            }
        }
        return std::nullopt;
    }

private:
    bool StartsWith(std::string_view markup) const { return text_.substr(position_).starts_with(markup); }

    void Advance(std::size_t count)
    {
        for (std::size_t end = position_ + count; position_ < end && position_ < text_.size(); ++position_) {
            if (text_[position_] == '\n') {
                ++line_;
            }
        }
    }

    void SkipPast(std::string_view end)
    {
        const std::size_t found = text_.find(end, position_ + 1);
        Advance(found == std::string_view::npos ? text_.size() - position_ : found + end.size() - position_);
    }

    XmlParseError Failure(const std::string& reason) const { return XmlParseError(reason, "", line_); }

    // Counts the tag's attributes by their "=" outside quoted values.
    std::optional<XmlParseError> StartTag()
    {
        if (++elements_ > XmlLimits::kMaxElements) {
            return Failure("The document has more than " + std::to_string(XmlLimits::kMaxElements) + " elements.");
        }
        if (++depth_ > XmlLimits::kMaxDepth) {
            return Failure("The document nests elements deeper than " + std::to_string(XmlLimits::kMaxDepth) +
                           " levels.");
        }
        int attributes = 0;
        char quote = 0;
        char previous = 0;
        Advance(1);
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=' && ++attributes > XmlLimits::kMaxAttributes) {
                return Failure("A start tag has more than " + std::to_string(XmlLimits::kMaxAttributes) +
                               " attributes.");
            } else if (c == '>') {
                if (previous == '/') {
                    --depth_;
                }
                Advance(1);
                return std::nullopt;
            }
            previous = c;
            Advance(1);
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t position_ = 0;
    int line_;
    int depth_ = 0;
    std::int64_t elements_ = 0;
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
