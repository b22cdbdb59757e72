#include "platform/XmlDocument.h"

#include "platform/TextCodec.h"
#include "platform/XmlLimits.h"
#include "platform/XmlOpenRoot.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>

namespace {

// No XML_PARSE_NOENT and no DTD loading: only the internal subset in front is read, and
// nothing is fetched from outside. The XmlLimits hold what a text may cost, in place of
// libxml2's own limits, which refuse a module definition's longer texts.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOCDATA | XML_PARSE_HUGE;

// Collects the first error that libxml2 reports while it is alive; warnings do not count.
class FirstErrorCollector {
public:
    FirstErrorCollector() : previousHandler_(xmlStructuredError), previousContext_(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(this, &FirstErrorCollector::Collect);
    }
    ~FirstErrorCollector() { xmlSetStructuredErrorFunc(previousContext_, previousHandler_); }
    FirstErrorCollector(const FirstErrorCollector&) = delete;
    FirstErrorCollector& operator=(const FirstErrorCollector&) = delete;

    bool HasError() const { return hasError_; }
    const std::string& Reason() const { return reason_; }
    int Line() const { return line_; }

    // An error that the caller finds, unless libxml2 reported one first.
    void Note(std::string reason, int line)
    {
        if (!hasError_) {
            hasError_ = true;
            reason_ = std::move(reason);
            line_ = line;
        }
    }

private:
    static void Collect(void* context, xmlErrorPtr error)
    {
        auto* self = static_cast<FirstErrorCollector*>(context);
        if (self->hasError_ || error == nullptr || error->level < XML_ERR_ERROR) {
            return;
        }
        self->hasError_ = true;
        self->reason_ = error->message != nullptr ? error->message : "Unknown error.";
        while (!self->reason_.empty() && (self->reason_.back() == '\n' || self->reason_.back() == ' ')) {
            self->reason_.pop_back();
        }
        self->line_ = error->line;
        // A validity error names the element; its start tag gives the line.
        if (self->line_ <= 0 && error->node != nullptr) {
            self->line_ = static_cast<int>(xmlGetLineNo(static_cast<xmlNodePtr>(error->node)));
        }
    }

    xmlStructuredErrorFunc previousHandler_;
    void* previousContext_;
    bool hasError_ = false;
    std::string reason_;
    int line_ = 0;
};

// A carriage return that ends a line alone becomes a line feed; CR LF stays.
std::string WithLineFeeds(std::string text)
{
    for (std::size_t i = text.find('\r'); i != std::string::npos; i = text.find('\r', i + 1)) {
        if (i + 1 == text.size() || text[i + 1] != '\n') {
            text[i] = '\n';
        }
    }
    return text;
}

// Line n (from 1) of the text without its line end; "" past the end.
std::string SourceLine(const std::string& text, int line)
{
    std::size_t start = 0;
    for (int current = 1; current < line; ++current) {
        start = text.find('\n', start);
        if (start == std::string::npos) {
            return "";
        }
        ++start;
    }
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
        end = text.size();
    }
    if (end > start && text[end - 1] == '\r') {
        --end;
    }
    return text.substr(start, end - start);
}

XmlParseError ErrorOf(const FirstErrorCollector& collector, const std::string& text)
{
    const int line = collector.Line() > 0 ? collector.Line() : -1;
    return XmlParseError(collector.HasError() ? collector.Reason() : "The document could not be read.",
                         line > 0 ? SourceLine(text, line) : "", line);
}

// The document type followed by the text; nothing, with the error filled, when it is too
// long for the parser.
std::optional<std::string> Combined(std::string_view documentType, std::string text, XmlParseError& error)
{
    std::string combined;
    combined.reserve(documentType.size() + text.size());
    combined.append(documentType).append(text);
    text = std::string(); // held once
    combined = WithLineFeeds(std::move(combined));
    if (combined.size() > static_cast<std::size_t>(INT_MAX)) {
        error = XmlParseError("The document is too large.", "", -1);
        return std::nullopt;
    }
    return combined;
}

// Checks the combined text against the limits as far as the parser is to read it, so that
// the limits hold for what it reads and no further.
class CheckedInput {
public:
    CheckedInput(const std::string& combined, std::size_t documentTypeLength)
        : combined_(combined), documentTypeLength_(documentTypeLength),
          scan_(std::string_view(combined).substr(documentTypeLength),
                static_cast<int>(1 + std::count(combined.begin(),
                                                combined.begin() + static_cast<std::ptrdiff_t>(documentTypeLength),
                                                '\n')))
    {
    }

    // The limit that the text up to that length passed, as a parse error with its source line.
    std::optional<XmlParseError> Failure(std::size_t length)
    {
        const auto failure = scan_.To(length > documentTypeLength_ ? length - documentTypeLength_ : 0);
        if (!failure) {
            return std::nullopt;
        }
        return XmlParseError(failure->Reason(), SourceLine(combined_, failure->Line()), failure->Line());
    }

private:
    const std::string& combined_;
    std::size_t documentTypeLength_;
    XmlLimits::Scan scan_;
};

// libxml2's own tree building, fed piece by piece, that stops as soon as the root's child of
// a name has ended, built and validated: nothing after its end tag is needed or read. The
// root never ends here, so what its own validation would find is looked for as each of its
// children starts.
class StartParse {
public:
    StartParse(std::string_view lastElement, FirstErrorCollector& errors) : lastElement_(lastElement), errors_(errors)
    {
        xmlSAXVersion(&handler_, 2);
        buildStart_ = handler_.startElementNs;
        handler_.startElementNs = &StartParse::StartElement;
        buildEnd_ = handler_.endElementNs;
        handler_.endElementNs = &StartParse::EndElement;
        parser_.reset(xmlCreatePushParserCtxt(&handler_, nullptr, nullptr, 0, nullptr));
        if (parser_) {
            parser_->_private = this;
            // The options of a whole document's parse.
            xmlCtxtUseOptions(parser_.get(), kParseOptions | XML_PARSE_DTDVALID);
        }
    }
    ~StartParse()
    {
        if (parser_ && parser_->myDoc != nullptr) {
            xmlFreeDoc(parser_->myDoc);
        }
    }
    StartParse(const StartParse&) = delete;
    StartParse& operator=(const StartParse&) = delete;

    bool Created() const { return parser_ != nullptr; }
    bool Ended() const { return ended_; }
    void Feed(std::string_view piece) { xmlParseChunk(parser_.get(), piece.data(), static_cast<int>(piece.size()), 0); }

    // The document built so far, which the caller then owns.
    std::shared_ptr<xmlDoc> TakeDocument()
    {
        return std::shared_ptr<xmlDoc>(std::exchange(parser_->myDoc, nullptr), [](xmlDoc* doc) {
            if (doc != nullptr) {
                xmlFreeDoc(doc);
            }
        });
    }

private:
    static void StartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                             int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                             const xmlChar** attributes)
    {
        auto* parser = static_cast<xmlParserCtxt*>(context);
        auto* self = static_cast<StartParse*>(parser->_private);
        // Only the root is open: the element that starts is one of its children.
        if (parser->nodeNr == 1 && parser->myDoc != nullptr && parser->node != nullptr) {
            if (auto fault =
                    XmlOpenRoot::Fault(*parser->myDoc, *parser->node, reinterpret_cast<const char*>(localName))) {
                self->errors_.Note(std::move(*fault), static_cast<int>(xmlGetLineNo(parser->node)));
                xmlStopParser(parser);
                return;
            }
        }
        self->buildStart_(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
    }

    static void EndElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
    {
        auto* parser = static_cast<xmlParserCtxt*>(context);
        auto* self = static_cast<StartParse*>(parser->_private);
        self->buildEnd_(context, localName, prefix, uri);
        // Only the root is still open: the element that ended is one of its children.
        if (parser->nodeNr == 1 && reinterpret_cast<const char*>(localName) == self->lastElement_) {
            self->ended_ = true;
            xmlStopParser(parser);
        }
    }

    std::string_view lastElement_;
    FirstErrorCollector& errors_;
    xmlSAXHandler handler_{};
    startElementNsSAX2Func buildStart_ = nullptr;
    endElementNsSAX2Func buildEnd_ = nullptr;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser_{nullptr, &xmlFreeParserCtxt};
    bool ended_ = false;
};

// A text that ends before the element: the error stands at its last line.
XmlParseError EndsBefore(const std::string& text, std::string_view element)
{
    const int lastLine = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return XmlParseError("The document ends before its element " + std::string(element) + " does.",
                         SourceLine(text, lastLine), lastLine);
}

} // namespace

std::shared_ptr<XmlDocument> XmlDocument::Parse(std::string_view documentType, std::string text, XmlParseError& error)
{
    xmlInitParser();
    const auto checked = Combined(documentType, std::move(text), error);
    if (!checked) {
        return nullptr;
    }
    const std::string& combined = *checked;
    if (auto beyond = CheckedInput(combined, documentType.size()).Failure(combined.size())) {
        error = std::move(*beyond);
        return nullptr;
    }
    FirstErrorCollector collector;
    // Fed piece by piece, the parser holds no copy of the whole text beside the caller's.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(
        xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr), &xmlFreeParserCtxt);
    if (!parser) {
        error = XmlParseError("Out of memory.", "", -1);
        return nullptr;
    }
    xmlCtxtUseOptions(parser.get(), kParseOptions);
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t position = 0; position < combined.size() && !collector.HasError(); position += kPiece) {
        const std::size_t length = std::min(kPiece, combined.size() - position);
        xmlParseChunk(parser.get(), combined.data() + position, static_cast<int>(length), 0);
    }
    xmlParseChunk(parser.get(), nullptr, 0, 1);
    std::shared_ptr<xmlDoc> document(std::exchange(parser->myDoc, nullptr), [](xmlDoc* doc) {
        if (doc != nullptr) {
            xmlFreeDoc(doc);
        }
    });
    const bool wellFormed = parser->wellFormed != 0;
    parser.reset(); // its input buffers go before the validation needs memory of its own
    if (!document || !wellFormed || collector.HasError()) {
        error = ErrorOf(collector, combined);
        return nullptr;
    }
    // Validating after the parse makes a validity error point at the element's start tag.
    const std::unique_ptr<xmlValidCtxt, decltype(&xmlFreeValidCtxt)> validator(xmlNewValidCtxt(), &xmlFreeValidCtxt);
    if (!validator || xmlValidateDocument(validator.get(), document.get()) != 1 || collector.HasError() ||
        xmlDocGetRootElement(document.get()) == nullptr) {
        error = ErrorOf(collector, combined);
        return nullptr;
    }
    return std::make_shared<XmlDocument>(std::move(document));
}

std::shared_ptr<XmlDocument> XmlDocument::ParseStart(std::string_view documentType, std::string_view text,
                                                     std::string_view lastElement, XmlParseError& error,
                                                     bool& textEndsFirst)
{
    textEndsFirst = false;
    xmlInitParser();
    const auto checked = Combined(documentType, std::string(text), error);
    if (!checked) {
        return nullptr;
    }
    const std::string& combined = *checked;
    CheckedInput input(combined, documentType.size());
    FirstErrorCollector collector;
    StartParse parse(lastElement, collector);
    if (!parse.Created()) {
        error = XmlParseError("Out of memory.", "", -1);
        return nullptr;
    }
    // Small pieces keep what is held to the limits close to what the parser reads.
    constexpr std::size_t kPiece = 512;
    for (std::size_t position = 0; position < combined.size() && !parse.Ended() && !collector.HasError();
         position += kPiece) {
        const std::size_t length = std::min(kPiece, combined.size() - position);
        if (auto beyond = input.Failure(position + length)) {
            error = std::move(*beyond);
            return nullptr;
        }
        parse.Feed(std::string_view(combined).substr(position, length));
    }
    if (collector.HasError()) {
        error = ErrorOf(collector, combined);
        return nullptr;
    }
    if (!parse.Ended()) {
        textEndsFirst = true;
        error = EndsBefore(combined, lastElement);
        return nullptr;
    }
    return std::make_shared<XmlDocument>(parse.TakeDocument());
}

std::string XmlDocument::DecodeFileText(std::string_view bytes)
{
    if (TextCodec::IsValidUtf8(bytes)) {
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        }
        return std::string(bytes);
    }
    return TextCodec::FromAnsi(bytes);
}

XmlDocument::XmlDocument(std::shared_ptr<_xmlDoc> document) : document_(std::move(document))
{
}

std::shared_ptr<XmlElement> XmlDocument::Root() const
{
    xmlNodePtr root = xmlDocGetRootElement(document_.get());
    return root != nullptr ? std::make_shared<XmlElement>(document_, root) : nullptr;
}
