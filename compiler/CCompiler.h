#pragma once
// The module compiler: reads a module definition named on the command line, validates it,
// gathers the pictures and the initial game it names and writes the packed module file
// beside it. Six steps run in order; the first failure ends the run with a report.
#include "compiler/CFile.h"
#include "compiler/CSourcePath.h"
#include "core/CVector.h"
#include "core/CZlib.h"
#include "platform/pictures/PictureHeader.h"
#include "platform/pictures/PictureUse.h"
#include "platform/xml/XmlDocument.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TempFile;

class CCompiler {
public:
    // The document type text that goes in front of every definition.
    explicit CCompiler(std::string documentType);
    ~CCompiler();
    CCompiler(const CCompiler&) = delete;
    CCompiler& operator=(const CCompiler&) = delete;

    // Runs the compile for the arguments after the program name (the definition's path
    // first; the rest is ignored). True when the module file was written.
    bool CompilerMain(const std::vector<std::string>& arguments);

    // The report: the success message, or the failure text with its lines separated by a
    // carriage return alone.
    const std::string& ResultMessage() const { return resultMessage_; }
    // The report for a terminal: line feeds, ending with one.
    std::string TerminalText() const;
    // "Quenmark Zentavo <major>.<minor> XKD Compiler".
    static std::string Title();

private:
    bool InspectCommandLine(const std::vector<std::string>& arguments);
    bool ReadModuleDef();
    // Whether the main program can count the definition's categories and tokens; reports
    // when not.
    bool CountsFit();
    // Whether every picture side of image_settings can be shown.
    bool PictureSidesFit();
    // Whether a game file keeps the module id and every token id whole, so that a saved
    // game finds its module and tokens again, and the label of every text token; reports
    // when not.
    bool KeysFit();
    bool BuildFileList();
    // Whether the initial game, already in the list, starts this module; reports when not.
    bool StartingGameFits(const std::string& written);
    // The module id the definition gives.
    std::string ModuleId() const;
    // Every token element of every category, in document order.
    std::vector<std::shared_ptr<XmlElement>> TokenElements() const;
    // Whether the main program finds the header of the stored definition where it looks for
    // it at start-up; reports when not.
    bool HeaderFound(const std::string& definitionText);
    // Whether the main program reads the stored definition within its parse limits; reports
    // when not.
    bool StoredWithinLimits(const std::string& definitionText);
    void SortFileList();
    // The list becomes these records in this order, each Index its position.
    void SetFileList(const std::vector<std::shared_ptr<CFile>>& files);
    bool PackFiles();
    bool PackHeaders();
    bool MergeResources();

    // Adds a record for the member that the element names when it is named the first time; a
    // later name of the member must lead to the same file and adds nothing. On failure
    // records the report and gives false.
    // A picture is checked for its use, as the main program decodes it.
    bool AddFileFromNode(const std::shared_ptr<XmlElement>& element, const std::string& missingReason,
                         const std::string& context, const std::optional<PictureUse>& pictureUse = std::nullopt);
    // The use of the pictures of a list whose sides the image settings give.
    PictureUse ListPictureUse(const char* widthElement, const char* heightElement) const;
    void ReportFailure(const std::string& reason, const std::string& location, const std::string& context, int line);
    // Runs a step, turning any error it raises into the step's failure report.
    bool Trap(const std::string& location, const std::function<bool()>& step);
    void DeleteTempFiles();

    std::string OutputPath() const;

    CZlib zlib_;
    std::string documentType_;

    std::string sourceFolder_; // the definition's folder with its trailing "/", or ""
    std::string inputFile_;
    std::string outputBase_;
    std::string outputExtension_ = "xkd";
    std::unique_ptr<CSourcePath> sourcePath_;

    std::shared_ptr<XmlDocument> document_;
    std::shared_ptr<XmlElement> root_;
    CVector<CFile> fileList_;
    std::unordered_map<std::string, std::string> fileOfMember_; // by member key: the file it was first found in
    // By source path: the length of a member's file, a picture's as found when it was judged.
    std::unordered_map<std::string, std::int64_t> lengths_;
    // A picture file as the main program would take it: a metafile, what it declares, or
    // why it is no whole picture that the main program can read.
    struct JudgedPicture {
        bool metafile = false;
        std::optional<PictureHeader> header;
        std::string unreadable; // why, and the member by the name it was judged under
    };
    // Each picture file is judged once, however many elements name it; the first name given
    // is the one a refusal names, and a refusal ends the compile.
    const JudgedPicture& Judged(const std::string& path, const std::string& member);
    std::unordered_map<std::string, JudgedPicture> judgedPictures_;

    // The definition as packed and the packed members, in files that no end of the run
    // leaves behind.
    std::unique_ptr<TempFile> definitionTempFile_;
    std::unique_ptr<TempFile> dataTempFile_;
    std::int64_t dataLength_ = 0;
    std::vector<std::uint8_t> header_;

    std::string resultMessage_;
};
