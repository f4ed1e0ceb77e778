/*
 * Finds a font file for a UTF-8 text with fontconfig. The text becomes a character set, which is
 * added to a sans-serif pattern, and the best match gives the file, the face index and whether the
 * match's characters include all of the text's. Each fontconfig object is held in a unique_ptr
 * with its destroy function, so every early return frees it.
 */
#include "platform/dialog/FontForText.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

// Lets unique_ptr free a fontconfig object with the library's destroy function, which is given as
// a template argument.
template <class T, void (*Destroy)(T*)>
struct Deleter {
    void operator()(T* object) const { Destroy(object); }
};
using Pattern = std::unique_ptr<FcPattern, Deleter<FcPattern, FcPatternDestroy>>;
using CharSet = std::unique_ptr<FcCharSet, Deleter<FcCharSet, FcCharSetDestroy>>;

// The text's characters; NULL when it is not UTF-8.
CharSet CharactersOf(const std::string& text) {
    CharSet characters(FcCharSetCreate());
    const auto* at = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 character = 0;
        // Decodes one character and gives the bytes it took (2 for "é", for example), never
        // reading past `left`. A result of 0 or less means a malformed sequence, and then the
        // whole text is refused rather than a partial set returned. An empty text gives an empty
        // set.
        const int length = FcUtf8ToUcs4(at, &character, left);
        if (length <= 0)
            return nullptr;
        FcCharSetAddChar(characters.get(), character);
        at += length;
        left -= length;
    }
    return characters;
}

} // namespace

std::optional<FontFile> FindFontFor(const std::string& utf8Text) {
    if (!FcInit())
        return std::nullopt;
    const CharSet characters = CharactersOf(utf8Text);
    if (!characters)
        return std::nullopt;
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    if (!pattern)
        return std::nullopt;
    // Fontconfig ranks the characters a font has above its family.
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // The match is a new pattern owned here, and `file` points into it, so the path is copied into
    // the result before `match` is destroyed.
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FontFile font;
    font.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.index);
    FcCharSet* has = nullptr;
    // An empty text is a subset of any set, so it counts as covered whenever the match reports its
    // characters.
    font.coversText = FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) == FcResultMatch &&
                      FcCharSetIsSubset(characters.get(), has);
    return font;
}
