#include "platform/xml/XmlDocument.h"

#include "platform/text/TextCodec.h"
#include "platform/xml/XmlLimits.h"
#include "platform/xml/XmlOpenRoot.h"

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

// libxml2 keeps a short text or attribute value, or a short blank run, as a name in its
// dictionary, whose chains lengthen with every distinct name past some thousands: a text of
// many distinct short texts would take time quadratic in them. Given to the tree as copies
// of their own, texts and values cost their bytes and leave the dictionary to the names that
// the limits count; element and attribute names still come from the dictionary.
class DictionaryNamesOff {
public:
    explicit DictionaryNamesOff(void* context)
        : parser_(*static_cast<xmlParserCtxt*>(context)), dictionaryNames_(parser_.dictNames)
    {
        parser_.dictNames = 0;
    }
    ~DictionaryNamesOff() { parser_.dictNames = dictionaryNames_; }
    DictionaryNamesOff(const DictionaryNamesOff&) = delete;
    DictionaryNamesOff& operator=(const DictionaryNamesOff&) = delete;

private:
    xmlParserCtxt& parser_;
    int dictionaryNames_;
};

void CopiedCharacters(void* context, const xmlChar* text, int length)
{
    const DictionaryNamesOff copied(context);
    xmlSAX2Characters(context, text, length);
}

void StartElementWithCopiedValues(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                                  int namespaceCount, const xmlChar** namespaces, int attributeCount,
                                  int defaultedCount, const xmlChar** attributes)
{
    const DictionaryNamesOff copied(context);
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
}

void CopyTexts(xmlSAXHandler& handler)
{
    handler.characters = &CopiedCharacters;
    handler.ignorableWhitespace = &CopiedCharacters;
    handler.startElementNs = &StartElementWithCopiedValues;
}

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

    // Stops the parser at the first error: libxml2 reads on past a fault and reports every
    // later one, which a text of faults every few bytes makes millions of reports.
    void StopAtFirstError(xmlParserCtxt* parser) { parser_ = parser; }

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
        if (self->parser_ != nullptr) {
            xmlStopParser(self->parser_);
        }
        // A validity error names the element; its start tag gives the line.
        if (self->line_ <= 0 && error->node != nullptr) {
            self->line_ = static_cast<int>(xmlGetLineNo(static_cast<xmlNodePtr>(error->node)));
        }
    }

    xmlStructuredErrorFunc previousHandler_;
    void* previousContext_;
    xmlParserCtxt* parser_ = nullptr;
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
          scan_(std::string_view(combined).substr(0, documentTypeLength),
                std::string_view(combined).substr(documentTypeLength),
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

// libxml2's own tree building, fed piece by piece, that stops once the root's child of a
// name has ended, built and validated, at the start of the root's next child: what stands
// between (a repeat, text) is held to the root's content too, and nothing after is needed
// or read. The root never ends here, so what its own validation would find is looked for
// as each of its children starts.
class StartParse {
public:
    StartParse(std::string_view lastElement, FirstErrorCollector& errors) : lastElement_(lastElement), errors_(errors)
    {
        xmlSAXVersion(&handler_, 2);
        CopyTexts(handler_);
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
    // The element has ended.
    bool Ended() const { return ended_; }
    // Nothing more is read: the root's next child has started, or the part read is refused.
    bool Stopped() const { return stopped_; }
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
            std::string name = reinterpret_cast<const char*>(localName);
            if (prefix != nullptr) {
                name = reinterpret_cast<const char*>(prefix) + (":" + name);
            }
            if (auto fault = XmlOpenRoot::Fault(*parser->myDoc, *parser->node, name)) {
                self->errors_.Note(std::move(*fault), static_cast<int>(xmlGetLineNo(parser->node)));
                self->Stop(parser);
                return;
            }
            if (self->ended_) {
                self->Stop(parser);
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
        if (parser->nodeNr == 1 && prefix == nullptr &&
            reinterpret_cast<const char*>(localName) == self->lastElement_) {
            self->ended_ = true;
        } else if (parser->nodeNr == 0 && self->ended_) {
            self->Stop(parser); // the root itself: its validation is the whole document's
        }
    }

    void Stop(xmlParserCtxt* parser)
    {
        stopped_ = true;
        xmlStopParser(parser);
    }

    std::string_view lastElement_;
    FirstErrorCollector& errors_;
    xmlSAXHandler handler_{};
    startElementNsSAX2Func buildStart_ = nullptr;
    endElementNsSAX2Func buildEnd_ = nullptr;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser_{nullptr, &xmlFreeParserCtxt};
    bool ended_ = false;
    bool stopped_ = false;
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
    // Read in one pass: fed in pieces, libxml2 looks for the end of a long construct from
    // its start again at every piece of a text beyond some megabytes.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!parser || parser->sax == nullptr) {
        error = XmlParseError("Out of memory.", "", -1);
        return nullptr;
    }
    CopyTexts(*parser->sax);
    collector.StopAtFirstError(parser.get());
    // The document comes back only when it is well-formed.
    std::shared_ptr<xmlDoc> document(xmlCtxtReadMemory(parser.get(), combined.data(), static_cast<int>(combined.size()),
                                                       nullptr, nullptr, kParseOptions),
                                     [](xmlDoc* doc) {
                                         if (doc != nullptr) {
                                             xmlFreeDoc(doc);
                                         }
                                     });
    collector.StopAtFirstError(nullptr);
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

std::optional<XmlParseError> XmlDocument::BeyondLimits(std::string_view documentType, std::string text)
{
    XmlParseError error;
    const auto checked = Combined(documentType, std::move(text), error);
    if (!checked) {
        return error;
    }
    return CheckedInput(*checked, documentType.size()).Failure(checked->size());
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
    for (std::size_t position = 0; position < combined.size() && !parse.Stopped() && !collector.HasError();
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
