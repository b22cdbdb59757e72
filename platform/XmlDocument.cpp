#include "platform/XmlDocument.h"

#include "platform/TextCodec.h"
#include "platform/XmlLimits.h"

#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

namespace {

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
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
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
std::optional<std::string> Combined(std::string_view documentType, std::string_view text, XmlParseError& error)
{
    std::string combined = WithLineFeeds(std::string(documentType) + std::string(text));
    if (combined.size() > static_cast<std::size_t>(INT_MAX)) {
        error = XmlParseError("The document is too large.", "", -1);
        return std::nullopt;
    }
    return combined;
}

// Hands the combined text to the parser piece by piece, each checked against the limits
// before the parser sees it, so that the limits hold for what it reads and no further.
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

    // The limit that the text passed, as a parse error with its source line.
    std::optional<XmlParseError> Failure(std::size_t length)
    {
        const auto failure = scan_.To(length > documentTypeLength_ ? length - documentTypeLength_ : 0);
        if (!failure) {
            return std::nullopt;
        }
        return XmlParseError(failure->Reason(), SourceLine(combined_, failure->Line()), failure->Line());
    }

    static int Read(void* context, char* buffer, int length)
    {
        auto* self = static_cast<CheckedInput*>(context);
        const std::size_t count =
            std::min({static_cast<std::size_t>(std::max(length, 0)), kPiece, self->combined_.size() - self->position_});
        if (self->Failure(self->position_ + count)) {
            return -1;
        }
        std::copy_n(self->combined_.data() + self->position_, count, buffer);
        self->position_ += count;
        return static_cast<int>(count);
    }

private:
    // Small pieces keep what the parser reads ahead of the node it gives short.
    static constexpr std::size_t kPiece = 512;

    const std::string& combined_;
    std::size_t documentTypeLength_;
    std::size_t position_ = 0;
    XmlLimits::Scan scan_;
};

// The reader's document as an XmlDocument, which then owns it.
std::shared_ptr<xmlDoc> TakeDocument(xmlTextReader* reader)
{
    return std::shared_ptr<xmlDoc>(xmlTextReaderCurrentDoc(reader), [](xmlDoc* doc) {
        if (doc != nullptr) {
            xmlFreeDoc(doc);
        }
    });
}

} // namespace

std::shared_ptr<XmlDocument> XmlDocument::Parse(std::string_view documentType, std::string_view text,
                                                XmlParseError& error)
{
    xmlInitParser();
    const auto checked = Combined(documentType, text, error);
    if (!checked) {
        return nullptr;
    }
    const std::string& combined = *checked;
    if (auto beyond = CheckedInput(combined, documentType.size()).Failure(combined.size())) {
        error = std::move(*beyond);
        return nullptr;
    }
    FirstErrorCollector collector;
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!parser) {
        error = XmlParseError("Out of memory.", "", -1);
        return nullptr;
    }
    // No XML_PARSE_NOENT and no DTD loading: only the internal subset in front is read,
    // and nothing is fetched from outside.
    const int options = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOCDATA;
    std::shared_ptr<xmlDoc> document(
        xmlCtxtReadMemory(parser.get(), combined.data(), static_cast<int>(combined.size()), nullptr, "UTF-8", options),
        [](xmlDoc* doc) {
            if (doc != nullptr) {
                xmlFreeDoc(doc);
            }
        });
    if (!document || parser->wellFormed == 0 || collector.HasError()) {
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
                                                     std::string_view lastElement, XmlParseError& error)
{
    xmlInitParser();
    const auto checked = Combined(documentType, text, error);
    if (!checked) {
        return nullptr;
    }
    const std::string& combined = *checked;
    CheckedInput input(combined, documentType.size());
    // Freeing a reader that stopped early reports the root's unfinished content: this one
    // outlives the reader and takes those reports.
    FirstErrorCollector quiet;
    const std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)> reader(
        xmlReaderForIO(&CheckedInput::Read, nullptr, &input, nullptr, "UTF-8",
                       XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOCDATA | XML_PARSE_DTDVALID),
        &xmlFreeTextReader);
    if (!reader) {
        error = XmlParseError("Out of memory.", "", -1);
        return nullptr;
    }
    FirstErrorCollector collector;
    std::shared_ptr<xmlDoc> document;
    // The root's children are kept whole up to the last one wanted; the reader frees all else
    // behind it, and reads no further than that element's end (and its input buffer).
    while (!document && xmlTextReaderRead(reader.get()) == 1 && !collector.HasError()) {
        if (xmlTextReaderNodeType(reader.get()) != XML_READER_TYPE_ELEMENT || xmlTextReaderDepth(reader.get()) != 1) {
            continue;
        }
        if (xmlTextReaderExpand(reader.get()) == nullptr || xmlTextReaderPreserve(reader.get()) == nullptr) {
            break;
        }
        const auto* name = reinterpret_cast<const char*>(xmlTextReaderConstName(reader.get()));
        if (name != nullptr && name == lastElement) {
            document = TakeDocument(reader.get());
        }
    }
    if (auto beyond = input.Failure(0)) {
        error = std::move(*beyond);
        return nullptr;
    }
    if (!document || collector.HasError() || xmlDocGetRootElement(document.get()) == nullptr) {
        error = collector.HasError()
                    ? ErrorOf(collector, combined)
                    : XmlParseError("The document ends before its element " + std::string(lastElement) + ".", "", -1);
        return nullptr;
    }
    return std::make_shared<XmlDocument>(std::move(document));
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
