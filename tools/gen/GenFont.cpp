/*
 * Draws text into images with a built-in font of 5 by 7 dots, each glyph kept as rows of
 * characters. GenTextWidth and GenTextHeight give the texels a text will cover, so callers can
 * place it before drawing. DrawText uses the same geometry and returns exactly that rectangle as a
 * cell. A character without a glyph is measured like any other and drawn as a hollow box. Drawing
 * makes two passes: every dot's outline first, then every dot's fill, with its colour mixed from
 * top to bottom over the glyph's height.
 */
#include "tools/gen/GenFont.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// kAdvance is the step from one character's left edge to the next, one dot more than kColumns,
// which leaves one blank column between characters.
constexpr int kColumns = 5, kRows = 7, kAdvance = 6;

using Glyph = std::array<const char*, kRows>;

// One string per row, '#' a dot.
const std::map<char, Glyph>& Glyphs() {
    // A function-local static is built on the first call, so the table is ready however early the
    // first text is measured or drawn.
    static const std::map<char, Glyph> glyphs = {
        {' ', {"     ", "     ", "     ", "     ", "     ", "     ", "     "}},
        {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
        {'.', {"     ", "     ", "     ", "     ", "     ", "     ", "  #  "}},
        {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
        {':', {"     ", "  #  ", "     ", "     ", "     ", "  #  ", "     "}},
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
        {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
        {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
        {'a', {"     ", "     ", " ### ", "    #", " ####", "#   #", " ####"}},
        {'b', {"#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#### "}},
        {'c', {"     ", "     ", " ### ", "#    ", "#    ", "#   #", " ### "}},
        {'d', {"    #", "    #", " ## #", "#  ##", "#   #", "#   #", " ####"}},
        {'e', {"     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "}},
        {'f', {"  ## ", " #  #", " #   ", "###  ", " #   ", " #   ", " #   "}},
        {'g', {"     ", " ####", "#   #", "#   #", " ####", "    #", " ### "}},
        {'h', {"#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#   #"}},
        {'i', {"  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'j', {"   # ", "     ", "  ## ", "   # ", "   # ", "#  # ", " ##  "}},
        {'k', {"#    ", "#    ", "#  # ", "# #  ", "##   ", "# #  ", "#  # "}},
        {'l', {" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'m', {"     ", "     ", "## # ", "# # #", "# # #", "#   #", "#   #"}},
        {'n', {"     ", "     ", "# ## ", "##  #", "#   #", "#   #", "#   #"}},
        {'o', {"     ", "     ", " ### ", "#   #", "#   #", "#   #", " ### "}},
        {'p', {"     ", "#### ", "#   #", "#   #", "#### ", "#    ", "#    "}},
        {'q', {"     ", " ####", "#   #", "#   #", " ####", "    #", "    #"}},
        {'r', {"     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "}},
        {'s', {"     ", "     ", " ####", "#    ", " ### ", "    #", "#### "}},
        {'t', {" #   ", " #   ", "###  ", " #   ", " #   ", " #  #", "  ## "}},
        {'u', {"     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #"}},
        {'v', {"     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'w', {"     ", "     ", "#   #", "#   #", "# # #", "# # #", " # # "}},
        {'x', {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"}},
        {'y', {"     ", "#   #", "#   #", "#   #", " ####", "    #", " ### "}},
        {'z', {"     ", "     ", "#####", "   # ", "  #  ", " #   ", "#####"}},
    };
    return glyphs;
}

// Drawn for characters the table lacks, so a missing character stays visible in the texture.
const Glyph kMissing = {"#####", "#   #", "#   #", "#   #", "#   #", "#   #", "#####"};

const Glyph& GlyphOf(char c) {
    // The lookup matches the exact char without folding case; lower-case letters have their own
    // glyphs.
    const auto found = Glyphs().find(c);
    return found == Glyphs().end() ? kMissing : found->second;
}

} // namespace

// Only the table counts, so this is false for every character that would be drawn as kMissing.
bool GenFontHas(char c) {
    return Glyphs().count(c) != 0;
}

int GenTextWidth(const std::string& text, const GenTextStyle& style) {
    // n characters take n advances minus the blank column after the last one: "AB" is 2*6-1 = 11
    // dots, and an empty text is 0 dots rather than -1.
    const int dots = text.empty() ? 0 : int(text.size()) * kAdvance - (kAdvance - kColumns);
    // Width uses only the scale, never tall: "AB" at scale 2 with outline 1 gives 11*2+2 = 24
    // texels.
    return dots * style.scale + 2 * style.outline;
}

int GenTextHeight(const GenTextStyle& style) {
    // tall 0 falls back to the scale: scale 2, tall 0, outline 1 gives 7*2+2 = 16 texels, and tall
    // 3 gives 7*3+2 = 23.
    return kRows * (style.tall ? style.tall : style.scale) + 2 * style.outline;
}

GenCell DrawText(GenImage& image, int x, int y, const std::string& text,
                 const GenTextStyle& style) {
    // s is a dot's width, t its height and o the outline's thickness, all in texels.
    const int s = style.scale, t = style.tall ? style.tall : s, o = style.outline;
    // The colour runs over the whole glyph height, not over each dot.
    const int fillHeight = kRows * t;
    // Every dot's square, first grown by the outline in the outline's colour, then filled
    // row by row: the outline never covers a neighbouring dot's fill.
    for (const bool fill : {false, true})
        for (size_t i = 0; i < text.size(); ++i) {
            const Glyph& glyph = GlyphOf(text[i]);
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column) {
                    if (glyph[size_t(row)][column] != '#')
                        continue;
                    // The outline offset puts the outline's top left at (x, y): with x = 10, o =
                    // 1, s = 2, the second character's first column starts at 10+1+(6+0)*2 = 23.
                    const int left = x + o + (int(i) * kAdvance + column) * s;
                    const int top = y + o + row * t;
                    if (!fill) {
                        // Each outline square reaches o texels past its dot on every side, so
                        // neighbouring squares overlap in the same colour.
                        FillRect(image, {left - o, top - o, left + s + o, top + t + o},
                                 style.outlineColour);
                        continue;
                    }
                    for (int texel = 0; texel < t; ++texel) {
                        // way runs from 0 on the glyph's top texel row to 1 on its bottom one:
                        // with t = 2 (fillHeight 14), row 3, texel 1 gives 7/13. max keeps the
                        // divisor at least 1.
                        const float way =
                            float(row * t + texel) / float(std::max(fillHeight - 1, 1));
                        // A strip one texel high per texel row lets the colour change from one
                        // texel row to the next inside a single dot.
                        FillRect(image, {left, top + texel, left + s, top + texel + 1},
                                 MixColour(style.top, style.bottom, way));
                    }
                }
        }
    // The rectangle comes from the measuring functions, not from the dots drawn, so it includes
    // blank columns and matches GenTextWidth and GenTextHeight exactly.
    return {x, y, x + GenTextWidth(text, style), y + GenTextHeight(style)};
}
