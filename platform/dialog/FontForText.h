// The system's font for a text: a sans-serif font (asked of fontconfig) that has the glyphs of
// the text's characters where one has them all, so that a box can show Japanese as well as
// English.
#pragma once

#include <optional>
#include <string>

struct FontFile {
    std::string path;
    // The face within a font collection.
    int index = 0;
    // Whether the font has a glyph for every character of the text.
    bool coversText = false;
};

// Nothing when the system has no font at all (or the text is not UTF-8).
std::optional<FontFile> FindFontFor(const std::string& utf8Text);
