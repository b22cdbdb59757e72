#pragma once
// Why a text could not be read as a valid XML document: the parser's reason, the source
// text of the faulty line and that line's number (-1 when the parser gave none).
#include <string>

class XmlParseError {
public:
    XmlParseError() = default;
    XmlParseError(std::string reason, std::string sourceText, int line)
        : reason_(std::move(reason)), sourceText_(std::move(sourceText)), line_(line)
    {
    }

    const std::string& Reason() const { return reason_; }
    const std::string& SourceText() const { return sourceText_; }
    int Line() const { return line_; }

private:
    std::string reason_;
    std::string sourceText_;
    int line_ = -1;
};
