// The text of an initialization file ("[section]" lines followed by "key=value" lines) as
// the private-profile functions read and edit it. Section and key names match without
// regard to case (ASCII letters); names and values are trimmed of blanks; a value in
// matching single or double quotes loses them; lines starting with ';' are comments; lines
// that are neither section, key nor comment are kept but mean nothing. The first matching
// key in a matching section wins. A UTF-8 byte order mark at the start of the text is kept
// and otherwise ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of `key` in `section`, or nothing when there is no such key.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// `text` with `key` in `section` set to `value`: an existing key line is rewritten in place,
// a new key goes after the last line of its section, a new section goes at the end. Every
// other line stays as it was, and new lines use the text's own line ending ("\r\n" when
// the text has one, else "\n"). Names or values that cannot be stored in one line (line
// breaks, "]" in a section name, "=" in a key name) give nothing.
std::optional<std::string> SetProfileValue(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value);
