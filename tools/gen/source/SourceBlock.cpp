/*
 * Turns one attachment description into an HGAttachmentBlock: the kind comes from "kind", and each
 * of the kind's fields is looked up by name, converted by its BlockValue and written at its line.
 * Unknown fields fail at the end. The context lets a block check frame names against the model and
 * turn cell names into numbers through the cell lists of painted textures. A BlockReader lives for
 * one block and holds a SourceTable, so every field read is marked for the final Finish check.
 */
#include "tools/gen/source/SourceBlock.h"

#include "engine/attachment/AttachmentKinds.h"
#include "tools/gen/source/SourceValues.h"

#include <algorithm>
#include <cctype>

namespace {

// Matches the text against both names of each kind in ATTACHMENT_KINDS; on no match the error
// lists every short name, joined by ", ".
const AttachmentKindInfo& FindKind(const toml::node& value) {
    const std::string name = ToText(value);
    std::string known;
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS) {
        if (name == kind.name || name == kind.shortName)
            return kind;
        known += std::string(known.empty() ? "" : ", ") + kind.shortName;
    }
    throw SourceError(value.source(), "\"" + name + "\" is no attachment kind: " + known);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A text, or a number written as the game reads it.
std::string Scalar(const toml::node& value) {
    // Floating values go through FormatNumber; integers and texts go through ToWord, so 3 gives
    // "3"; other types fail there.
    if (value.is_floating_point())
        return FormatNumber(ToNumber(value));
    return ToWord(value);
}

// A field with no listed words takes any word; otherwise the word must be one of them, and the
// error lists them all.
std::string CheckedWord(const toml::node& value, const std::string& word, const BlockField& field) {
    if (field.words.empty() ||
        std::find(field.words.begin(), field.words.end(), word) != field.words.end())
        return word;
    std::string known;
    for (const char* w : field.words)
        known += std::string(known.empty() ? "" : ", ") + w;
    throw SourceError(value.source(),
                      std::string(field.name) + ": \"" + word + "\" is not one of " + known);
}

// Whether the text is the given letters (each optional, in order), an optional "-" and a
// whole number (which may be missing only when `digits` is false).
bool IsNotation(const std::string& text, const char* letters, bool digits) {
    // Traced with letters "R#" and digits required: "R12" takes R and then 12, so it passes; "#-3"
    // skips R and takes #, - and 3, so it passes; "R" fails because no digit follows. With "M" and
    // no digits required, "M" passes and "M-" fails, because a "-" needs digits.
    size_t at = 0;
    for (const char* letter = letters; *letter; ++letter)
        if (at < text.size() && text[at] == *letter)
            ++at;
    if (at < text.size() && text[at] == '-')
        ++at;
    const size_t first = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    return at == text.size() && (at > first || (!digits && text.find('-') == std::string::npos));
}

// Exactly three numbers, joined by spaces, each turned into radians when degrees is set.
std::string Numbers(const toml::node& value, bool degrees) {
    std::string text;
    for (float number : ToNumbers(value, 3, 3))
        text += (text.empty() ? "" : " ") + FormatNumber(degrees ? Radians(number) : number);
    return text;
}

class BlockReader {
public:
    // Reading "kind" through Need marks it taken, so Finish does not reject it; m_Kind is
    // initialised after m_Table, in declaration order.
    BlockReader(const toml::node& description, const SourceBlockContext& context)
        : m_Table(description), m_Context(context), m_Kind(FindKind(m_Table.Need("kind"))) {}

    HGAttachmentBlock Read() {
        HGAttachmentBlock block;
        // Grows the line list as needed, so fields may set lines in any order; lines that no field
        // sets stay empty.
        const auto set = [&block](size_t line, const std::string& text) {
            if (block.m_vecLines.size() <= line)
                block.m_vecLines.resize(line + 1);
            block.m_vecLines[line] = text;
        };
        set(AttachmentLine::Free, "");
        set(AttachmentLine::Kind, m_Kind.name);
        ForEachBlockField(m_Kind, [&](const BlockField& field) {
            const toml::node* value = m_Table.Find(field.name);
            // A missing required field fails at the table's place; a missing optional field gets
            // the kind's fallback text.
            if (!value && field.required)
                throw SourceError(m_Table.Where(), std::string("a ") + m_Kind.shortName +
                                                       " attachment needs \"" + field.name + "\"");
            set(field.line, value ? Line(field, *value) : field.fallback);
        });
        // Runs after every field is read, so any key the kind does not know fails here.
        m_Table.Finish();
        return block;
    }

private:
    std::string Line(const BlockField& field, const toml::node& value) {
        switch (field.value) {
        case BlockValue::Text:
            return Scalar(value);
        case BlockValue::Word:
            return CheckedWord(value, Scalar(value), field);
        // A list becomes its checked words joined by spaces; a single value is written as it is,
        // without the word check.
        case BlockValue::Words: {
            std::string text;
            if (value.is_array())
                for (const toml::node& word : ToArray(value))
                    text += (text.empty() ? "" : " ") + CheckedWord(word, Scalar(word), field);
            else
                text = Scalar(value);
            return text;
        }
        case BlockValue::Number:
            return FormatNumber(ToNumber(value));
        case BlockValue::Integer:
            return std::to_string(ToInteger(value));
        case BlockValue::Triple:
            return Numbers(value, false);
        case BlockValue::Colour: {
            // A list must hold three numbers; any other value goes through ToColourValue, and only
            // red, green and blue are written.
            if (value.is_array())
                return Numbers(value, false);
            const D3DCOLORVALUE c = ToColourValue(value);
            return FormatNumber(c.r) + " " + FormatNumber(c.g) + " " + FormatNumber(c.b);
        }
        case BlockValue::Angle:
            return FormatNumber(Radians(ToNumber(value)));
        case BlockValue::Angles:
            return Numbers(value, true);
        case BlockValue::Flag:
            // True writes "1"; false writes an empty line.
            return ToFlag(value) ? "1" : "";
        case BlockValue::Timing:
            return Checked(value, "R#", true,
                           "a frame number, \"R\" and a frame number (every loop) or \"#\" and "
                           "a frame counted from the blend-in");
        case BlockValue::Lifetime:
            return Checked(value, "M", false,
                           "a number of frames, \"M\" (until the motion changes) or \"M\" and a "
                           "number");
        case BlockValue::Frame: {
            const std::string frame = ToText(value);
            // Frames are checked only when the context has the model's frames; an empty name
            // passes.
            if (m_Context.frames && !frame.empty() && !m_Context.frames->count(frame))
                throw SourceError(value.source(), "the model has no frame \"" + frame + "\"");
            return frame;
        }
        case BlockValue::Texture:
        case BlockValue::Model:
        case BlockValue::Wave: {
            const std::string name = ToText(value);
            // An empty name stays empty instead of becoming a path into the folder.
            return name.empty() ? name : GamePath(m_Context.folder, name);
        }
        case BlockValue::Cell:
            // A whole number is written as it is; a text is looked up as a cell name.
            return value.is_integer() ? std::to_string(ToInteger(value)) : CellNumber(value);
        case BlockValue::Motion:
        case BlockValue::Priority:
            return ToText(value);
        }
        // Reached only for a value outside the cases above.
        return "";
    }

    std::string Checked(const toml::node& value, const char* letters, bool digits,
                        const char* what) {
        // Whole numbers become text first, so 12 and "12" are checked alike.
        const std::string text =
            value.is_integer() ? std::to_string(ToInteger(value)) : ToText(value);
        if (!IsNotation(text, letters, digits))
            throw SourceError(value.source(), "\"" + text + "\" is not " + what);
        return text;
    }

    // The number of the named cell of the texture the block names.
    std::string CellNumber(const toml::node& value) {
        // Uses the last field of the kind whose value is a texture, reads it from the
        // description's own table and looks up its lower-cased game path. E.g. cells ["idle",
        // "run"] with name "run" give "1".
        const std::string name = ToText(value);
        const BlockField* texture = nullptr;
        for (const BlockField& field : m_Kind.fields)
            if (field.value == BlockValue::Texture)
                texture = &field;
        const toml::node* file = texture ? m_Table.Table().get(texture->name) : nullptr;
        const std::string path = file ? GamePath(m_Context.folder, ToText(*file)) : "";
        // Without a cell map the iterator is default-constructed; the check below tests the map
        // pointer first and never compares that iterator.
        const auto cells = m_Context.cells ? m_Context.cells->find(Lower(path))
                                           : decltype(m_Context.cells->end()){};
        // A texture the sources do not paint has no known cell names, so its cells must be given
        // by number.
        if (!file || !m_Context.cells || cells == m_Context.cells->end())
            throw SourceError(value.source(), "the cell \"" + name +
                                                  "\" needs a texture the sources paint; "
                                                  "give a number for another");
        const auto at = std::find(cells->second.begin(), cells->second.end(), name);
        if (at == cells->second.end())
            throw SourceError(value.source(), "\"" + path + "\" has no cell \"" + name + "\"");
        return std::to_string(at - cells->second.begin());
    }

    SourceTable m_Table;
    const SourceBlockContext& m_Context;
    const AttachmentKindInfo& m_Kind;
};

} // namespace

// A new reader for each block, so taken-field marks never carry over between blocks.
HGAttachmentBlock ReadAttachment(const toml::node& description, const SourceBlockContext& context) {
    return BlockReader(description, context).Read();
}
