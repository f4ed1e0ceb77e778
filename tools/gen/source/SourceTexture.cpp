/*
 * Paints a texture from a size, an optional fill colour and a list of painting steps, and records
 * named cells and portrait areas alongside the image. ReadTexture checks the size, requires
 * exactly one kind field per step, and hands the step to Paint. Paint dispatches on the kind and
 * returns the rectangle the step covers when it has one. A step's "cell" names that rectangle, or
 * for digits one cell per digit. Text styles and portrait shots may be written in place or taken
 * by name from the context's tables through ReadNamed.
 */
#include "tools/gen/source/SourceTexture.h"

#include "tools/gen/GenFont.h"
#include "tools/gen/GenPaint.h"
#include "tools/gen/source/SourceValues.h"

#include <algorithm>
#include <optional>

namespace {

// The steps, by the field that names each.
constexpr const char* kSteps[] = {
    "rect",        "gradient", "checker", "disc",  "radial", "glow",    "text", "digits",   "tiles",
    "rounded_box", "arrow",    "streaks", "stars", "hills",  "stripes", "dots", "portrait", "area"};

GenTextStyle ReadStyle(const toml::node& description) {
    SourceTable style(description);
    GenTextStyle result;
    // One scale, or the scales across and down.
    if (const toml::node* scale = style.Find("scale"); scale && scale->is_array()) {
        const std::vector<float> both = ToNumbers(*scale, 2, 2);
        result.scale = int(both[0]);
        result.tall = int(both[1]);
        if (result.tall < 1)
            result.scale = 0; // refused below
    } else {
        result.scale = int(scale ? ToInteger(*scale) : 1);
    }
    result.outline = int(style.Integer("outline", 0));
    // "colour" sets both top and bottom; "top" and "bottom" are read after it, so either one
    // overrides it.
    if (const toml::node* colour = style.Find("colour"))
        result.top = result.bottom = ToPixel(*colour);
    if (const toml::node* top = style.Find("top"))
        result.top = ToPixel(*top);
    if (const toml::node* bottom = style.Find("bottom"))
        result.bottom = ToPixel(*bottom);
    if (const toml::node* outline = style.Find("outline_colour"))
        result.outlineColour = ToPixel(*outline);
    style.Finish();
    // A tall below 1 arrives here as scale 0, so one check covers both scale forms.
    if (result.scale < 1 || result.outline < 0)
        throw SourceError(description.source(), "a text style has a scale of 1 or more and an "
                                                "outline of 0 or more");
    return result;
}

GenPortraitShot ReadShot(const toml::node& description) {
    SourceTable shot(description);
    GenPortraitShot result;
    result.motion = shot.Text("motion", "");
    result.frame = int32_t(shot.Integer("frame", 0));
    // Fields left out keep the struct's own defaults, which are passed in as the fallbacks.
    result.turn = float(shot.Number("turn", result.turn));
    result.aim = shot.Text("aim", "");
    if (const toml::node* offset = shot.Find("offset"))
        result.offset = ToVector(*offset);
    result.height = float(shot.Number("height", result.height));
    result.pitch = float(shot.Number("pitch", result.pitch));
    result.fov = float(shot.Number("fov", result.fov));
    shot.Finish();
    // The range checks run on the merged values, so a default that falls outside them fails too.
    if (result.height <= 0 || result.fov <= 0 || result.fov >= 180)
        throw SourceError(description.source(), "a portrait shot spans a height above 0 with a "
                                                "field of view between 0 and 180 degrees");
    return result;
}

// A table written in place, or the name of one of the description's (a text style, a shot).
template <class Read>
auto ReadNamed(const toml::node& value, const toml::table* named, const char* what, Read read) {
    // Both calls return what `read` returns, so the deduced return type is the same either way.
    if (value.is_table())
        return read(value);
    const std::string name = ToText(value);
    const toml::node* found = named ? named->get(name) : nullptr;
    if (!found)
        throw SourceError(value.source(), std::string("no ") + what + " is named \"" + name + "\"");
    return read(*found);
}

uint32_t Pixel(SourceTable& step, const char* key) {
    return ToPixel(step.Need(key));
}

// Paints one step; returns the area it covers when it has one.
std::optional<GenCell> Paint(SourceTable& step, const char* kind, SourceTexture& texture,
                             const SourceTextureContext& context,
                             std::vector<GenCell>& digitCells) {
    GenImage& image = texture.image;
    // The step's kind field holds its main value, such as a rectangle, a square size, three
    // numbers or the text.
    const toml::node& main = step.Need(kind);
    const std::string what = kind;
    if (what == "rect") {
        const GenCell rect = ToRect(main);
        FillRect(image, rect, Pixel(step, "colour"));
        return rect;
    }
    if (what == "gradient") {
        const GenCell rect = ToRect(main);
        PaintGradient(image, rect, Pixel(step, "from"), Pixel(step, "to"),
                      step.Flag("horizontal", false));
        return rect;
    }
    if (what == "checker") {
        const int64_t side = ToInteger(main);
        if (side < 1)
            throw SourceError(main.source(), "a checker's squares are 1 texel or more");
        const toml::array& colours = ToArray(step.Need("colours"));
        if (colours.size() != 2)
            throw SourceError(colours.source(), "a checker has two colours");
        FillChecker(image, uint32_t(side), ToPixel(*colours.get(0)), ToPixel(*colours.get(1)));
        // A checker covers the whole image, so its cell is the image's full extent.
        return GenCell{0, 0, int32_t(image.width), int32_t(image.height)};
    }
    if (what == "disc" || what == "radial" || what == "glow") {
        // These three kinds take exactly three numbers and return no area, so naming one needs a
        // separate "area" step.
        const std::vector<float> c = ToNumbers(main, 3, 3);
        if (what == "radial")
            PaintRadial(image, c[0], c[1], c[2], Pixel(step, "inner"), Pixel(step, "outer"));
        else if (what == "glow")
            PaintGlow(image, c[0], c[1], c[2], float(step.Number("aspect", 1)),
                      Pixel(step, "colour"), float(step.Number("strength", 1)));
        else
            BlendDisc(image, c[0], c[1], c[2], float(step.Number("aspect", 1)),
                      Pixel(step, "colour"), float(step.Number("opacity", 1)));
        return std::nullopt;
    }
    if (what == "text") {
        const D3DXVECTOR3 at = ToVector(step.Need("at"));
        return DrawText(image, int(at.x), int(at.y), ToText(main),
                        ReadNamed(step.Need("style"), context.styles, "text style", ReadStyle));
    }
    if (what == "digits") {
        const D3DXVECTOR3 at = ToVector(main);
        const D3DXVECTOR3 size = ToVector(step.Need("size"));
        const int inset = int(step.Integer("inset", 0));
        const uint32_t colour = Pixel(step, "colour");
        const int w = int(size.x), h = int(size.y);
        for (int d = 0; d < 10; ++d) {
            // Cell d sits d widths right of `at`: at (0, 0) with size (8, 12), digit 3 spans 24 to
            // 32 across and 0 to 12 down. The inset shrinks only the drawn glyph, not the recorded
            // cell.
            const GenCell cell{int(at.x) + d * w, int(at.y), int(at.x) + (d + 1) * w,
                               int(at.y) + h};
            DrawDigit(
                image, d,
                {cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset},
                colour);
            digitCells.push_back(cell);
        }
        // The returned area spans all ten cells.
        return GenCell{int(at.x), int(at.y), int(at.x) + 10 * w, int(at.y) + h};
    }
    if (what == "tiles") {
        const GenCell rect = ToRect(main);
        const D3DXVECTOR3 size = ToVector(step.Need("size"));
        // Gap defaults to 1, offset to 0, seed to 1 and bevel to 0; colours are filled in below.
        GenTiles tiles{int(size.x),
                       int(size.y),
                       int(step.Integer("gap", 1)),
                       float(step.Number("offset", 0)),
                       {},
                       Pixel(step, "grout"),
                       uint32_t(step.Integer("seed", 1)),
                       int(step.Integer("bevel", 0))};
        if (tiles.width < 1 || tiles.height < 1 || tiles.gap < 0 || tiles.bevel < 0)
            throw SourceError(main.source(), "tiles are 1 texel or more a side, with a gap "
                                             "and a bevel of 0 or more");
        for (const toml::node& colour : ToArray(step.Need("colours")))
            tiles.colours.push_back(ToPixel(colour));
        if (tiles.colours.empty())
            throw SourceError(main.source(), "tiles have one colour or more");
        PaintTiles(image, rect, tiles);
        return rect;
    }
    if (what == "rounded_box") {
        const GenCell rect = ToRect(main);
        FillRoundedBox(image, rect, int(step.Integer("radius", 0)), Pixel(step, "colour"));
        return rect;
    }
    if (what == "arrow") {
        const GenCell rect = ToRect(main);
        PaintArrow(image, rect, int(step.Integer("outline", 0)), Pixel(step, "outline_colour"),
                   Pixel(step, "top"), Pixel(step, "bottom"));
        return rect;
    }
    if (what == "streaks") {
        std::vector<GenStreak> streaks;
        for (const toml::node& streak : ToArray(main)) {
            const std::vector<float> s = ToNumbers(streak, 3, 3);
            streaks.push_back({s[0], s[1], s[2]});
        }
        PaintStreaks(image, streaks, Pixel(step, "colour"), float(step.Number("slope", 0)),
                     float(step.Number("strength", 1)));
        return std::nullopt;
    }
    if (what == "stars") {
        // Without "in", stars are scattered over the whole image.
        const GenCell area = step.Has("in")
                                 ? ToRect(step.Need("in"))
                                 : GenCell{0, 0, int32_t(image.width), int32_t(image.height)};
        PaintStars(image, area, int(ToInteger(main)), uint32_t(step.Integer("seed", 1)),
                   Pixel(step, "colour"));
        return std::nullopt;
    }
    if (what == "hills") {
        std::vector<GenWave> waves;
        if (const toml::node* list = step.Find("waves"))
            for (const toml::node& wave : ToArray(*list)) {
                const std::vector<float> w = ToNumbers(wave, 2, 2);
                waves.push_back({w[0], w[1]});
            }
        PaintHills(image, float(ToNumber(main)), waves, Pixel(step, "colour"));
        return std::nullopt;
    }
    if (what == "stripes" || what == "dots") {
        const GenCell rect = ToRect(main);
        const auto positive = [&step](const char* key) {
            const toml::node& value = step.Need(key);
            const double number = ToNumber(value);
            if (number <= 0)
                throw SourceError(value.source(), std::string(key) + " lies above 0");
            return number;
        };
        if (what == "stripes")
            PaintStripes(image, rect, int(positive("width")), int(positive("period")),
                         Pixel(step, "colour"), step.Flag("horizontal", false));
        else
            PaintDots(image, rect, float(positive("radius")), int(positive("spacing")),
                      Pixel(step, "colour"));
        return rect;
    }
    if (what == "portrait") {
        const GenCell area = ToRect(step.Need("in"));
        // The area is checked before the shot is read, so its size is known to be positive when
        // handed to the painter.
        if (area.right <= area.left || area.bottom <= area.top)
            throw SourceError(step.Need("in").source(), "a portrait is 1 texel or more a side");
        GenPortraitShot shot =
            ReadNamed(step.Need("shot"), context.shots, "portrait shot", ReadShot);
        shot.model = GamePath(context.folder, ToText(main));
        // Without a painter nothing is drawn, but the portrait is still recorded with its area and
        // model path.
        if (context.painter) {
            // The picture starts at 1 by 1; Paint is asked for the area's size, and PaintOver
            // places the result at the area's top-left corner.
            GenImage picture(1, 1, 0);
            std::string error;
            if (!context.painter->Paint(shot, uint32_t(area.right - area.left),
                                        uint32_t(area.bottom - area.top), picture, error))
                throw SourceError(main.source(),
                                  "the portrait of " + shot.model + " cannot be taken: " + error);
            PaintOver(image, picture, area.left, area.top);
        }
        texture.portraits.push_back({area, shot.model});
        return area;
    }
    // Only "area" reaches this line, since the kind was matched against kSteps before Paint was
    // called.
    return ToRect(main); // "area": a cell that no one step paints
}

} // namespace

// Looks only for a "portrait" key among the paint steps, returning false rather than throwing when
// the description is no table or has no paint list.
bool HasPortraits(const toml::node& description) {
    const toml::table* table = description.as_table();
    const toml::array* steps = table ? table->get_as<toml::array>("paint") : nullptr;
    return steps && std::any_of(steps->begin(), steps->end(), [](const toml::node& step) {
               return step.is_table() && step.as_table()->contains("portrait");
           });
}

SourceTexture ReadTexture(const toml::node& description, const SourceTextureContext& context) {
    SourceTable table(description);
    const std::vector<float> size = ToNumbers(table.Need("size"), 2, 2);
    // Sizes outside 1 to 4096 per side are refused before any image is made.
    if (size[0] < 1 || size[1] < 1 || size[0] > 4096 || size[1] > 4096)
        throw SourceError(table.Need("size").source(), "a texture is 1 to 4096 texels a side");
    SourceTexture texture;
    texture.image = GenImage(uint32_t(size[0]), uint32_t(size[1]),
                             table.Has("fill") ? ToPixel(table.Need("fill")) : 0);
    if (const toml::node* steps = table.Find("paint"))
        for (const toml::node& node : ToArray(*steps)) {
            SourceTable step(node);
            std::vector<const char*> kinds;
            for (const char* kind : kSteps)
                if (step.Has(kind))
                    kinds.push_back(kind);
            if (kinds.size() != 1)
                throw SourceError(node.source(),
                                  "a painting step has one of rect, gradient, checker, disc, "
                                  "radial, glow, text, digits, tiles, rounded_box, arrow, "
                                  "streaks, stars, hills, stripes, dots, portrait or area");
            // digitCells is fresh for each step, so only a digits step fills it.
            std::vector<GenCell> digitCells;
            const std::optional<GenCell> area = Paint(step, kinds[0], texture, context, digitCells);
            if (const toml::node* cell = step.Find("cell")) {
                const std::string name = ToText(*cell);
                // A digits step appends the digit to the name, so cell "n" yields n0 through n9.
                if (!digitCells.empty()) {
                    for (size_t d = 0; d < digitCells.size(); ++d) {
                        texture.cells.push_back(digitCells[d]);
                        texture.names.push_back(name + std::to_string(d));
                    }
                } else if (area) {
                    texture.cells.push_back(*area);
                    texture.names.push_back(name);
                } else {
                    // Steps that return no area, such as disc, glow or stars, cannot be named
                    // directly.
                    throw SourceError(cell->source(), std::string("a ") + kinds[0] +
                                                          " step covers no area to name; add "
                                                          "a step with \"area\"");
                }
                // Counting the newest name across all names refuses a name that an earlier cell
                // already used.
                if (std::count(texture.names.begin(), texture.names.end(), texture.names.back()) >
                    1)
                    throw SourceError(cell->source(),
                                      "the cell \"" + texture.names.back() + "\" is named twice");
            }
            step.Finish();
        }
    table.Finish();
    return texture;
}
