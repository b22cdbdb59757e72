#include "platform/XmlLimits.h"

#include <string>

// Walks the text as the parser would split it into markup and character data. For a text
// that is well-formed up to a start tag it sees that tag as the parser does; past the first
// fault the parser stops anyway.
class XmlLimits::Scan::Scanner {
    // An attribute, a comment or a processing instruction: a node and its text.
    static constexpr int kNodeWithText = 2;

public:
    Scanner(std::string_view text, int firstLine) : text_(text), line_(firstLine) {}

    std::optional<XmlParseError> Run(std::size_t end)
    {
        while (position_ < end && position_ < text_.size()) {
            if (auto failure = Next()) {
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

    // Steps over the next character of character data, or the next piece of markup.
    std::optional<XmlParseError> Next()
    {
        if (text_[position_] != '<') {
            auto failure = CharacterData(!IsBlank(text_[position_]));
            Advance(1);
            return failure;
        }
        if (StartsWith("<![CDATA[")) {
            auto failure = CharacterData(true);
            SkipPast("]]>");
            return failure;
        }
        // Any other markup ends a run of character data.
        inRun_ = false;
        if (StartsWith("<!--") || StartsWith("<?")) {
            auto failure = CountNodes(kNodeWithText);
            SkipPast(StartsWith("<!--") ? "-->" : "?>");
            return failure;
        }
        if (StartsWith("</")) {
            --depth_;
            SkipPast(">");
            return std::nullopt;
        }
        if (StartsWith("<!")) {
            SkipPast(">");
            return std::nullopt;
        }
        return StartTag();
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // A run of character data is one text node; one that is not all blanks also keeps a
    // text of its own (the parser shares short blank ones, the indentation of a definition).
    std::optional<XmlParseError> CharacterData(bool nonBlank)
    {
        if (!inRun_) {
            inRun_ = true;
            runHasText_ = false;
            if (auto failure = CountNodes(1)) {
                return failure;
            }
        }
        if (nonBlank && !runHasText_) {
            runHasText_ = true;
            return CountNodes(1);
        }
        return std::nullopt;
    }

    XmlParseError Failure(const std::string& reason) const { return XmlParseError(reason, "", line_); }

    // What the parser keeps: a node, and some nodes a text of their own besides.
    std::optional<XmlParseError> CountNodes(int count)
    {
        nodes_ += count;
        if (nodes_ > XmlLimits::kMaxNodes) {
            return Failure("The document has more elements, attributes, texts and comments than any module "
                           "definition.");
        }
        return std::nullopt;
    }

    // Counts the tag's attributes by their "=" outside quoted values.
    std::optional<XmlParseError> StartTag()
    {
        if (auto failure = CountNodes(1)) {
            return failure;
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
            } else if (c == '=') {
                if (++attributes > XmlLimits::kMaxAttributes) {
                    return Failure("A start tag has more than " + std::to_string(XmlLimits::kMaxAttributes) +
                                   " attributes.");
                }
                if (auto failure = CountNodes(kNodeWithText)) {
                    return failure;
                }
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
    std::int64_t nodes_ = 0;
    bool inRun_ = false;      // within a run of character data
    bool runHasText_ = false; // and it is not all blanks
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
