#pragma once
// The text of a module definition for the tests: every element has a plain default and
// each test changes the few it is about.
#include <string>

struct DefinitionText {
    std::string FormatVersion = "1";
    std::string MinVersion = "1.0";
    std::string Title = "Test Game";
    bool Installed = false;
    std::string NewGameImage = "new.bmp";
    std::string UniqueId = "TEST";
    std::string Version = "1";
    std::string BoardImage = "board.bmp";
    std::string FontSize = "10";
    std::string Transparent = "False";
    std::string LabelColors; // optional colour elements, as XML
    std::string Mask = "#FF00FF";
    std::string PalletWidth = "32";
    std::string PalletHeight = "30";
    std::string UnitWidth = "40";
    std::string UnitHeight = "36";
    std::string Tabs; // the categories as XML; one image token when empty
    std::string InitialSetup;

    // A token element; extra goes after the click region (line_html_color or default_text).
    // Its caption is "Caption " and the id unless one is given.
    static std::string Token(const std::string& id, const std::string& type, const std::string& extra = "",
                             const std::string& regionX = "1", const std::string& picture = "token.bmp",
                             const std::string& caption = "");
    static std::string Category(const std::string& name, const std::string& tokens);

    std::string Text() const;
};
