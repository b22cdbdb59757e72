#pragma once
// The mark at the end of a text unit's caption that tells that the unit carries an extended
// text: two blanks and the pilcrow (character 182 of the Western code page). The text
// dialog takes it off to show the label for editing and puts it back when the extended text
// is not empty.
#include <string>
#include <string_view>

class CExtendedTextMarker {
public:
    static constexpr std::string_view kMarker = "  \xC2\xB6";

    // The label to edit: the caption without the marker when the unit has an extended text
    // and the caption really ends in the marker (a caption from a game file may not), else
    // the whole caption.
    static std::string Label(const std::string& caption, const std::string& extended);
    // The caption of a unit with this label and extended text.
    static std::string Caption(const std::string& label, const std::string& extended);
};
