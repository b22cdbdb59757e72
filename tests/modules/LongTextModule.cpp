/*
 * Builds the bytes of a module file whose texts grow to the lengths a LongTextModule asks for,
 * using DefinitionText for the definition and PackedFileBuilder to pack it with its board,
 * new-game and token pictures.
 */
#include "LongTextModule.h"

#include "DefinitionText.h"
#include "PackedFileBuilder.h"
#include "support/TestPictures.h"

#include "core/ModuleDefinitionValues.h"

#include <algorithm>

// Appends " Long name" until the text is long enough, then cuts it to the length, keeping a longer
// start whole: Text("Title", 8) gives "Title Lo" and Text("Title", 3) gives "Title".
std::string LongTextModule::Text(const std::string& start, std::size_t length)
{
    std::string text = start;
    while (text.size() < length) {
        text += " Long name";
    }
    text.resize(std::max(length, start.size()));
    return text;
}

std::string LongTextModule::File() const
{
    DefinitionText definition;
    definition.Installed = true;
    definition.UniqueId = "LONG";
    definition.Title = Text("Title", title);
    // Half of otherTexts goes on each side of the name, so otherTexts 100 gives 50 blanks,
    // "token.bmp", 50 blanks; an odd count loses one blank.
    const std::string blanks(otherTexts / 2, ' ');
    const std::string picture = blanks + "token.bmp" + blanks;
    definition.Tabs.clear();
    for (const char* number : {"1", "2", "3"}) {
        std::string tokens;
        for (int token = 1; token <= tokensPerCategory; ++token) {
            // The first token of category 2 is "T2" and its third is "T2_3".
            const std::string start = std::string("T") + number + (token == 1 ? "" : "_" + std::to_string(token));
            // An id no longer than a game file keeps, as every module's.
            const std::string id = Text(start, std::min(otherTexts, ModuleDefinitionValues::kMaxKeyBytes));
            tokens += DefinitionText::Token(id, "Quantity", "", "1", picture, "Caption " + Text(start, otherTexts));
        }
        definition.Tabs += DefinitionText::Category(Text(std::string("Category ") + number, categoryName), tokens);
    }
    // Every member asks for compression; Module stores it raw wherever deflating does not make it
    // shorter.
    return PackedFileBuilder::Module({{"module.def", definition.Text(), true},
                                      {"board.bmp", TestPictures::Bytes("BMP", 200, 150), true},
                                      {"new.bmp", TestPictures::Bytes("BMP", 32, 32), true},
                                      {"token.bmp", TestPictures::Bytes("BMP", 32, 30), true}});
}
