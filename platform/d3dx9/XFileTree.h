// The first pass of reading a text .x file: its data objects as a tree of generic objects
// (type, name, values, child objects and references), before the objects the game needs are
// read from it by their templates' layouts (XFileBuilder.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct XValue {
    double number = 0;
    std::string_view text;
    bool isString = false;
    int line = 0;
};

struct XNode {
    std::string_view type; // empty for a reference
    std::string_view name; // the named object for a reference
    int line = 0;
    std::vector<XValue> values;
    std::vector<size_t> children;
};

// Objects nested deeper than this are refused, so that a malformed file cannot exhaust the
// stack.
inline constexpr int XFILE_MAX_DEPTH = 128;

// The objects refer to the text they were parsed from, which must outlive the tree.
struct XFileTree {
    std::vector<XNode> nodes;
    // The objects at the top level of the file, in order.
    std::vector<size_t> top;
    std::unordered_map<std::string_view, size_t> named;
    // Values in all objects.
    size_t valueCount = 0;

    // The first object defined with this name.
    const size_t* Find(std::string_view name) const {
        const auto it = named.find(name);
        return it == named.end() ? nullptr : &it->second;
    }
};

// Whether the object's template is the one named: template names, like the format's reserved
// words, are matched without regard to case.
inline bool IsXType(std::string_view type, std::string_view name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (type.size() != name.size())
        return false;
    for (size_t i = 0; i < type.size(); ++i)
        if (lower(type[i]) != lower(name[i]))
            return false;
    return true;
}

// "line <n>: <message>".
inline std::string AtLine(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}
