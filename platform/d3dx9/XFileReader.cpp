// Reading a text .x file happens in two passes: the text is parsed into a tree of generic data
// objects (XFileParser.h), then the objects the game needs are read from that tree
// (XFileBuilder.h).
#include "platform/d3dx9/XFileReader.h"

#include "platform/d3dx9/XFileBuilder.h"
#include "platform/d3dx9/XFileParser.h"

#include <cstring>
#include <utility>

bool ReadXFile(const void* data, size_t size, XFileData& out, std::string& error) {
    const char* bytes = static_cast<const char*>(data);
    if (size < 16 || std::memcmp(bytes, "xof ", 4) != 0) {
        error = "not a .x file";
        return false;
    }
    const std::string_view format(bytes + 8, 4), floatSize(bytes + 12, 4);
    if (format == "bin ") {
        error = "binary .x files are not supported: save the model as text";
        return false;
    }
    if (format == "tzip" || format == "bzip") {
        error = "compressed .x files are not supported: save the model as uncompressed text";
        return false;
    }
    if (format != "txt ") {
        error = "unknown .x file format \"" + std::string(format) + "\"";
        return false;
    }
    if (floatSize != "0032" && floatSize != "0064") {
        error = "unknown .x float size \"" + std::string(floatSize) + "\"";
        return false;
    }
    XFileTree tree;
    if (!ParseXFileTree(std::string_view(bytes + 16, size - 16), 1, tree, error)) {
        return false;
    }
    XFileData result;
    if (!BuildXFileData(tree, result, error)) {
        return false;
    }
    out = std::move(result);
    return true;
}
