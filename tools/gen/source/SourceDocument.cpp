/*
 * Loads description files with their bases and provides the checked readers that the other sources
 * use. Load parses a file, loads each base it extends, merges the bases in order and then merges
 * the file over them. It also records, in a shared rank table, the order in which files finished
 * loading. OrderedEntries uses those ranks, with line and column, to recover the written order of
 * a table's keys. SourceTable marks each field as taken when it is read, so Finish can reject the
 * rest. The To* helpers throw a SourceError at the value when its type is wrong.
 */
#include "tools/gen/source/SourceDocument.h"

#include <algorithm>
#include <map>

namespace fs = std::filesystem;

namespace {

// The order in which files were merged: a base comes before the files extending it.
std::map<std::string, int>& FileRanks() {
    // Shared by every load in the process; a file keeps the rank of its first load, so a base used
    // by many descriptions keeps its early rank.
    static std::map<std::string, int> ranks;
    return ranks;
}

int RankOf(const toml::source_region& where) {
    // Values without a path, or from a file never loaded, rank -1 and sort before all others.
    if (!where.path)
        return -1;
    const auto found = FileRanks().find(*where.path);
    return found == FileRanks().end() ? -1 : found->second;
}

// Where both sides hold a table, they merge key by key; otherwise the incoming value replaces the
// old one, e.g. a list in the file replaces the base's list whole.
void Merge(toml::table& into, toml::table&& from) {
    for (auto& [key, value] : from) {
        toml::table* both = into[key].as_table();
        if (both && value.is_table())
            Merge(*both, std::move(*value.as_table()));
        else
            into.insert_or_assign(key, std::move(value));
    }
}

toml::table Load(const fs::path& file, std::vector<fs::path>& chain) {
    // The canonical path catches a file reached under two spellings. chain holds only the files
    // being loaded at this moment, so a base shared by two siblings is not taken for a cycle.
    const fs::path canonical = fs::weakly_canonical(file);
    if (std::find(chain.begin(), chain.end(), canonical) != chain.end())
        throw SourceError({}, file.string() + ": extends itself through its bases");
    toml::table own;
    try {
        own = toml::parse_file(file.string());
    } catch (const toml::parse_error& failure) {
        // A missing file gets a message with only its name, without the parse error's place.
        if (!fs::exists(file))
            throw SourceError({}, file.string() + ": no such file");
        throw SourceError(failure.source(), std::string(failure.description()));
    }
    // Pushed only after a successful parse and popped after the bases, so chain follows the
    // current nesting.
    chain.push_back(canonical);
    toml::table merged;
    if (const toml::node* extends = own.get("extends")) {
        std::vector<const toml::node*> bases;
        if (const toml::array* list = extends->as_array())
            for (const toml::node& base : *list)
                bases.push_back(&base);
        else
            bases.push_back(extends);
        for (const toml::node* base : bases) {
            const std::string name = ToText(*base);
            try {
                // Bases are found beside the extending file and merged in the order listed, each
                // over the one before.
                Merge(merged, Load(file.parent_path() / name, chain));
            } catch (const SourceError& failure) {
                // The base's error is wrapped at the "extends" entry, so an error several bases
                // deep names each step, e.g. in "a.base.toml": in "b.base.toml": followed by the
                // message.
                throw SourceError(base->source(),
                                  std::string("in \"") + name + "\": " + failure.what());
            }
        }
        // Removed before the merge, so "extends" never appears as a field.
        own.erase("extends");
    }
    chain.pop_back();
    // Recorded after all its bases, so every base ranks below each file that extends it.
    FileRanks().try_emplace(file.string(), int(FileRanks().size()));
    // The file's own values come last and replace those of its bases.
    Merge(merged, std::move(own));
    return merged;
}

const char* TypeName(const toml::node& value) {
    switch (value.type()) {
    case toml::node_type::table:
        return "a table";
    case toml::node_type::array:
        return "a list";
    case toml::node_type::string:
        return "a text";
    case toml::node_type::integer:
    case toml::node_type::floating_point:
        return "a number";
    case toml::node_type::boolean:
        return "true or false";
    // Covers dates and times.
    default:
        return "a date or time";
    }
}

[[noreturn]] void Expected(const toml::node& value, const char* what) {
    throw SourceError(value.source(),
                      std::string("expected ") + what + ", found " + TypeName(value));
}

} // namespace

std::string SourcePlace(const toml::source_region& where) {
    std::string place = where.path ? *where.path : "";
    // A line of 0 means the region has none, as with FilePlace, so only the file is written.
    if (where.begin.line)
        place += ":" + std::to_string(where.begin.line);
    return place;
}

SourceError::SourceError(const toml::source_region& where, const std::string& what)
    : std::runtime_error(where.path ? SourcePlace(where) + ": " + what : what) {}

toml::source_region FilePlace(const fs::path& file) {
    return {{}, {}, std::make_shared<const std::string>(file.string())};
}

toml::table LoadSourceDocument(const fs::path& file) {
    std::vector<fs::path> chain;
    return Load(file, chain);
}

std::vector<std::pair<std::string, const toml::node*>> OrderedEntries(const toml::table& table) {
    std::vector<std::pair<std::string, const toml::node*>> entries;
    std::vector<toml::source_region> places;
    for (const auto& [key, value] : table) {
        entries.emplace_back(std::string(key.str()), &value);
        places.push_back(key.source());
    }
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const toml::source_region &pa = places[a], &pb = places[b];
        return std::tuple(RankOf(pa), pa.begin.line, pa.begin.column) <
               std::tuple(RankOf(pb), pb.begin.line, pb.begin.column);
    });
    std::vector<std::pair<std::string, const toml::node*>> ordered;
    for (size_t i : order)
        ordered.push_back(entries[i]);
    return ordered;
}

SourceTable::SourceTable(const toml::table& table, const toml::source_region& where)
    : m_Table(table), m_Where(where) {}

SourceTable::SourceTable(const toml::node& table) : SourceTable(ToTable(table), table.source()) {}

// Looks in the table and then in every fallback, without marking the key as taken.
bool SourceTable::Has(std::string_view key) const {
    if (m_Table.contains(key))
        return true;
    for (const toml::table* fallback : m_vecFallbacks)
        if (fallback->contains(key))
            return true;
    return false;
}

const toml::node* SourceTable::Find(std::string_view key) {
    // The table's own value wins, otherwise the first fallback that holds the key; either way the
    // key is marked, so Finish accepts it in every table.
    const toml::node* value = m_Table.get(key);
    for (size_t i = 0; !value && i < m_vecFallbacks.size(); ++i)
        value = m_vecFallbacks[i]->get(key);
    if (value)
        m_setTaken.emplace(key);
    return value;
}

const toml::node& SourceTable::Need(std::string_view key) {
    const toml::node* value = Find(key);
    if (!value)
        throw SourceError(m_Where, "\"" + std::string(key) + "\" is missing");
    return *value;
}

double SourceTable::Number(std::string_view key, double fallback) {
    const toml::node* value = Find(key);
    return value ? ToNumber(*value) : fallback;
}

int64_t SourceTable::Integer(std::string_view key, int64_t fallback) {
    const toml::node* value = Find(key);
    return value ? ToInteger(*value) : fallback;
}

std::string SourceTable::Text(std::string_view key, const std::string& fallback) {
    const toml::node* value = Find(key);
    return value ? ToText(*value) : fallback;
}

bool SourceTable::Flag(std::string_view key, bool fallback) {
    const toml::node* value = Find(key);
    return value ? ToFlag(*value) : fallback;
}

void SourceTable::Finish() const {
    // Checks the table and then each fallback, each in written order, so the error names the first
    // untaken key in that order.
    std::vector<const toml::table*> tables = {&m_Table};
    tables.insert(tables.end(), m_vecFallbacks.begin(), m_vecFallbacks.end());
    for (const toml::table* table : tables)
        for (const auto& [key, value] : OrderedEntries(*table))
            if (!m_setTaken.count(key))
                throw SourceError(value->source(), "unknown field \"" + key + "\"");
}

double ToNumber(const toml::node& value) {
    // Integers and floating values both pass; texts and booleans are rejected explicitly.
    if (const auto number = value.value<double>();
        number && !value.is_string() && !value.is_boolean())
        return *number;
    Expected(value, "a number");
}

int64_t ToInteger(const toml::node& value) {
    // A floating value such as 2.0 is rejected.
    if (!value.is_integer())
        Expected(value, "a whole number");
    return *value.value<int64_t>();
}

std::string ToText(const toml::node& value) {
    if (!value.is_string())
        Expected(value, "a text");
    return *value.value<std::string>();
}

bool ToFlag(const toml::node& value) {
    if (!value.is_boolean())
        Expected(value, "true or false");
    return *value.value<bool>();
}

const toml::table& ToTable(const toml::node& value) {
    if (!value.is_table())
        Expected(value, "a table");
    return *value.as_table();
}

const toml::array& ToArray(const toml::node& value) {
    if (!value.is_array())
        Expected(value, "a list");
    return *value.as_array();
}

std::vector<float> ToNumbers(const toml::node& value, size_t from, size_t to) {
    const toml::array& list = ToArray(value);
    // E.g. from and to both 3 with two items give "expected 3 numbers, found 2"; after that, every
    // item must be a number.
    if (list.size() < from || list.size() > to)
        throw SourceError(value.source(),
                          "expected " +
                              (from == to ? std::to_string(from)
                                          : std::to_string(from) + " to " + std::to_string(to)) +
                              " numbers, found " + std::to_string(list.size()));
    std::vector<float> numbers;
    for (const toml::node& number : list)
        numbers.push_back(float(ToNumber(number)));
    return numbers;
}

std::string ToWord(const toml::node& value) {
    // Integers become decimal text; anything else must be a text.
    if (value.is_integer())
        return std::to_string(*value.value<int64_t>());
    return ToText(value);
}
