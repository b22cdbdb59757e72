#pragma once
// The contract of a game module: everything the program asks of one board game (its map
// picture, image lists and token kinds, label look, game file type, starting game and
// commands). Every module is named by its Caption and identified by its Id; the contract
// ties the two searches to them so that no module class can answer otherwise.
#include "core/CVector.h"
#include "core/IHasName.h"
#include "core/IHasUniqueId.h"

#include <cstdint>
#include <memory>
#include <string>

class CGame;
class CModuleDefinition;
class CResFileMgr;
class IActionTool;
class IProgressMonitor;
class IToken;
class ImageList;
class Picture;

class IGameContext : public IHasName, public IHasUniqueId {
public:
    // Readable from Initialize on, whether the module is active or not.
    virtual std::string Id() const = 0;
    virtual std::string Caption() const = 0;
    std::string Name() const final { return Caption(); }
    std::string UniqueId() const final { return Id(); }
    // The picture of the New Game dialog. (Inside a module class the member hides the
    // class name: the type is written ::Picture there.)
    virtual std::shared_ptr<::Picture> Picture() const = 0;

    // The look of unit labels; colours are red + 256 x green + 65536 x blue. The back
    // colour is also the board's background.
    virtual std::string FontName() const = 0;
    virtual float FontSize() const = 0;
    virtual bool HasTransparentLabel() const = 0;
    // Put in front of a count in unit captions.
    virtual std::string MultiplierPrefix() const = 0;
    virtual std::int32_t LabelForeColor() const = 0;
    virtual std::int32_t LabelBackColor() const = 0;
    virtual std::int32_t LabelMovedColor() const = 0;

    // The module's game files: extension without the point, and the file dialog caption.
    virtual std::string FileExtension() const = 0;
    virtual std::string FileCaption() const = 0;

    // Called once, right after creation, with the module's definition reader (none for a
    // built-in module) and the reader of its module file.
    virtual void Initialize(std::shared_ptr<CModuleDefinition> definition,
                            std::shared_ptr<CResFileMgr> resourceFile) = 0;
    // Makes the module the working one: takes three image lists from the pool and fills
    // them, loads the map picture and builds the tokens and commands. A failure passes to
    // the caller and leaves the steps done before it in place.
    virtual void Activate(IProgressMonitor& monitor) = 0;
    // Gives the image lists back and drops the map picture, tokens and tools;
    // CustomActions stays.
    virtual void Deactivate() = 0;
    // Releases the readers; called once at program end, active or not.
    virtual void Dispose() = 0;
    // The starting game of File > New Game, read while the module is the root's. Raises
    // 31038, naming the module and saying why, when the stored game cannot be read.
    virtual std::shared_ptr<CGame> CreateDefaultGame() = 0;

    // Valid while active: empty references and -1 sizes otherwise.
    virtual std::shared_ptr<::Picture> MapPicture() const = 0;
    virtual std::int32_t MapWidth() const = 0;
    virtual std::int32_t MapHeight() const = 0;
    // One image per token under the token's id.
    virtual std::shared_ptr<ImageList> PalletImgLst() const = 0;
    virtual std::shared_ptr<ImageList> DragImgLst() const = 0;
    virtual bool IsUserDefined() const = 0;
    // Its image size is the size of a unit picture on the board.
    virtual std::shared_ptr<ImageList> UnitImgLst() const = 0;
    // In table order: the token at position k has Index k, and saved games depend on it.
    virtual std::shared_ptr<CVector<IToken>> Tokens() const = 0;
    virtual std::shared_ptr<CVector<IActionTool>> CustomTools() const = 0;
    virtual std::shared_ptr<CVector<IActionTool>> CustomActions() const = 0;
};
