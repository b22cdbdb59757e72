#pragma once
// An installed module file ("qxm_LONG_v1") whose texts are as long as asked: the names of
// its three categories, its title, its tokens' captions ("Caption " and a long text that
// starts with the token's id) and its picture names, padded with blanks that the readers
// trim; the ids themselves are no longer than a game file keeps. Each long text starts with a
// short one ("Category 1", "Title", "T1", ...) and goes on with words.
#include <cstddef>
#include <string>

struct LongTextModule {
    std::size_t categoryName = 0; // bytes of each category's name
    std::size_t title = 0;        // within the header's 64 KB
    std::size_t otherTexts = 0;   // bytes of each caption's text and of the blanks around each picture name
    int tokensPerCategory = 1;    // "T<category>_<n>", n from 1; the first without the "_1"

    // The bytes of the module file.
    std::string File() const;
    // The text of that length that begins with the start, words after it.
    static std::string Text(const std::string& start, std::size_t length);
};
