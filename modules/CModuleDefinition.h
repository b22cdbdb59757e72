#pragma once
// The reader of one module definition ("module.def" of a packed module file): the header
// (id, title, kind) at start-up and the body (board, images, categories and tokens) when
// the module is activated. It never reports to the user: each stage returns false.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CResFileMgr;
class XmlElement;

class CModuleDefinition {
public:
    // Loads the document type that every definition is validated against.
    CModuleDefinition();

    // Remembers the path and reads the identifying part; true when the module may be used.
    // Only the text up to the end of game_id is read, so that a module costs what its
    // header costs at start-up, whatever follows.
    bool LoadHeader(const std::string& path);
    // The same from the definition member of the module file, which is read only as far.
    bool LoadHeader(std::shared_ptr<const CResFileMgr> moduleFile);
    // Reads everything else from the remembered path or module file.
    bool LoadBody();
    bool HeaderLoaded() const { return headerLoaded_; }
    bool BodyLoaded() const { return bodyLoaded_; }
    // Why the last stage that failed dropped the definition; "" when none failed.
    const std::string& FailureReason() const { return failureReason_; }

    const std::string& Id() const { return id_; }
    const std::string& Title() const { return title_; }
    const std::string& InitialGameFile() const { return initialGameFile_; }
    std::int32_t MaskColor() const { return maskColor_; }
    const std::string& FontName() const { return fontName_; }
    float FontSize() const { return fontSize_; }
    bool HasTransparentLabels() const { return transparentLabels_; }
    std::string MultiplierPrefix() const { return "x"; }
    // Colours are red + 256 x green + 65536 x blue.
    std::int32_t LabelForeColor() const { return labelForeColor_; }
    std::int32_t LabelMovedColor() const { return labelMovedColor_; }
    std::int32_t LabelBackColor() const { return labelBackColor_; }
    // The sizes the pictures are shown at: as the definition gives them, a size beyond the
    // largest side shown scaled down to it (0: the first picture's own size).
    std::int32_t PalletHeight() const { return palletHeight_; }
    std::int32_t PalletWidth() const { return palletWidth_; }
    std::int32_t UnitHeight() const { return unitHeight_; }
    std::int32_t UnitWidth() const { return unitWidth_; }
    const std::string& MapFile() const { return mapFile_; }
    bool IsQxm() const { return isQxm_; }
    const std::string& GameIconFile() const { return gameIconFile_; }

    // Categories and tokens are counted from 1; an index outside 1 .. count raises 9.
    std::int16_t CategoryCount() const { return static_cast<std::int16_t>(categories_.size()); }
    const std::string& Category(std::int16_t index) const;
    // The same name, for the tokens of the category to share.
    const std::shared_ptr<const std::string>& SharedCategory(std::int16_t index) const;
    std::int16_t TokenCount() const { return static_cast<std::int16_t>(tokens_.size()); }
    // "CQuantityToken", "CEmptyToken", "CNumericToken", "CTextToken" or "CArrowToken".
    const std::string& TokenClass(std::int16_t index) const;
    const std::string& TokenId(std::int16_t index) const;
    std::int16_t TokenCategoryNum(std::int16_t index) const;
    const std::string& TokenCaption(std::int16_t index) const;
    // An arrow token's colour as decimal text; a text token's label for new units as a game
    // file keeps it ("" for its caption kept whole); else "".
    const std::string& TokenCustomData(std::int16_t index) const;
    const std::string& TokenDragFile(std::int16_t index) const;
    const std::string& TokenPalletFile(std::int16_t index) const;
    const std::string& TokenUnitFile(std::int16_t index) const;
    std::int32_t TokenRegionHeight(std::int16_t index) const;
    std::int32_t TokenRegionWidth(std::int16_t index) const;
    std::int32_t TokenRegionTop(std::int16_t index) const;
    std::int32_t TokenRegionLeft(std::int16_t index) const;

private:
    struct Token {
        std::string Class;
        std::string Id;
        std::int16_t CategoryNum = 0;
        std::string Caption;
        std::string CustomData;
        std::string DragFile;
        std::string PalletFile;
        std::string UnitFile;
        std::int32_t RegionHeight = 0;
        std::int32_t RegionWidth = 0;
        std::int32_t RegionTop = 0;
        std::int32_t RegionLeft = 0;
    };

    // The first maxLength bytes of the remembered definition, or all of it when shorter.
    std::string ReadStart(std::int64_t maxLength) const;
    // The parsed root element of the remembered definition, with all its children or only
    // those of the header; raises when it cannot be read, parsed or validated.
    std::shared_ptr<XmlElement> ReadDocument() const;
    std::shared_ptr<XmlElement> ReadHeaderDocument() const;
    // The remembered definition as the trace and the reasons name it.
    std::string SourceName() const;
    bool LoadRememberedHeader();
    bool ReadHeader();
    // Writes to the trace why the stage being loaded drops the definition, and keeps it.
    void TraceDrop(const char* member, const std::string& reason);
    bool ReadBody();
    bool LoadGameInfo(const XmlElement& gameInfo);
    void LoadGameInfoEx(const XmlElement& gameInfoEx);
    void LoadGameId(const XmlElement& gameId);
    void LoadBoardSettings(const XmlElement& boardSettings);
    void LoadImageSettings(const XmlElement& imageSettings);
    bool LoadTabs(const XmlElement& tabs);
    void LoadInitialSetup(const XmlElement& initialSetup);
    static std::string TokenTypeToClass(const std::string& type);
    const Token& TokenAt(std::int16_t index, const char* member) const;

    std::string documentType_;
    std::string filePath_;
    std::shared_ptr<const CResFileMgr> moduleFile_; // read instead of the path when set
    std::string failureReason_;
    bool headerLoaded_ = false;
    bool bodyLoaded_ = false;
    std::string id_;
    std::string title_;
    std::string initialGameFile_;
    std::int32_t maskColor_ = 0;
    std::string fontName_;
    float fontSize_ = 0;
    bool transparentLabels_ = false;
    std::int32_t labelForeColor_ = 0;
    std::int32_t labelBackColor_ = 0;
    std::int32_t labelMovedColor_ = 0;
    std::int32_t palletHeight_ = 0;
    std::int32_t palletWidth_ = 0;
    std::int32_t unitHeight_ = 0;
    std::int32_t unitWidth_ = 0;
    std::string mapFile_;
    std::vector<std::shared_ptr<const std::string>> categories_;
    std::vector<Token> tokens_;
    bool isQxm_ = false;
    std::string gameIconFile_;
};
