// A description file of the data sources (TOML), read with what it extends, and the helpers
// that read its tables field by field. Every problem is a SourceError naming the file and the
// line where the value in question was written.
//
// A file's "extends" (one file name or a list, relative to the file) names bases: each is
// read (with its own bases) and merged in the order given, then the file itself over them.
// Tables merge key by key, to any depth; every other value, lists included, replaces the one
// before it. Values keep the file and line they were written at.
#pragma once

#include <toml++/toml.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// "<file>:<line>: <what>".
class SourceError : public std::runtime_error {
public:
    SourceError(const toml::source_region& where, const std::string& what);
};

// "<file>:<line>" of a source region ("<file>" alone when it has no line).
std::string SourcePlace(const toml::source_region& where);

// The place of a whole file, for what its top level lacks.
toml::source_region FilePlace(const std::filesystem::path& file);

// The file with everything it extends merged in, without the "extends" key.
toml::table LoadSourceDocument(const std::filesystem::path& file);

// The entries of a table in the order they were written: bases before the files extending
// them, then by line and column.
std::vector<std::pair<std::string, const toml::node*>> OrderedEntries(const toml::table& table);

// A table read field by field: each field taken is marked, and Finish fails on the first
// field that was never taken (a misspelt or unknown name).
class SourceTable {
public:
    // `where` is the table's own place, for fields it lacks.
    SourceTable(const toml::table& table, const toml::source_region& where);
    explicit SourceTable(const toml::node& table);

    const toml::table& Table() const { return m_Table; }
    // Fields the table lacks are taken from the fallback (and then from the fallback's own
    // fallbacks, in the order added); the fallback's unknown fields fail as the table's do.
    void AddFallback(const toml::table& fallback) { m_vecFallbacks.push_back(&fallback); }
    const toml::source_region& Where() const { return m_Where; }

    // The field, or nullptr when the table has none.
    const toml::node* Find(std::string_view key);
    // The field; a SourceError when it is missing.
    const toml::node& Need(std::string_view key);
    bool Has(std::string_view key) const;

    double Number(std::string_view key, double fallback);
    int64_t Integer(std::string_view key, int64_t fallback);
    std::string Text(std::string_view key, const std::string& fallback);
    bool Flag(std::string_view key, bool fallback);

    // Fails on the first field not taken.
    void Finish() const;

private:
    const toml::table& m_Table;
    std::vector<const toml::table*> m_vecFallbacks;
    toml::source_region m_Where;
    std::set<std::string, std::less<>> m_setTaken;
};

// Values of one type, or a SourceError at the value.
double ToNumber(const toml::node& value);
int64_t ToInteger(const toml::node& value);
std::string ToText(const toml::node& value);
bool ToFlag(const toml::node& value);
const toml::table& ToTable(const toml::node& value);
const toml::array& ToArray(const toml::node& value);
// A list of `from` to `to` numbers.
std::vector<float> ToNumbers(const toml::node& value, size_t from, size_t to);
// A number or a text holding the name of something, as text: 3 gives "3".
std::string ToWord(const toml::node& value);
