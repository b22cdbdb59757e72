#pragma once
// The costliest module definition there is, for the tests and the measurements of the
// parser's budget: 32767 tokens (the most a module has), each in a category of its own
// beside a comment and a processing instruction of its own, every element and attribute of
// the document type present, every text of a token and every blank run between tags one the
// parser keeps a copy of, and the first category's name filled up to the 16 MB a definition
// holds with a character that takes three bytes in UTF-8. It names the pictures
// "board.bmp", "new.bmp" and "token.bmp".
#include <string>

struct CostliestDefinition {
    std::string uniqueId = "COSTLIEST";
    // Empty comments in place of seven of the name's characters each: the same length, and
    // a little costlier with every one.
    int extraComments = 0;

    // The definition in Windows-1252, as xkdc stores it: exactly 16 MB.
    std::string Text() const;
};
