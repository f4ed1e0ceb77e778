#include "engine/render/HGPriorityDictionary.h"

#include "engine/core/HGFailureText.h"
#include "engine/core/HGFile.h"
#include "engine/core/HGTextGrid.h"
#include "platform/classlib/AfxMessageBox.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// Never destroyed, so that lookups made by objects destroyed late at exit still work.
std::map<CString, int32_t>& Dictionary() {
    static auto* dictionary = new std::map<CString, int32_t>;
    return *dictionary;
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The next white-space separated word of text at or after position, moving position past it.
CString NextWord(const CString& text, size_t& position) {
    while (position < text.size() && IsBlank(text[position]))
        ++position;
    const size_t start = position;
    while (position < text.size() && !IsBlank(text[position]))
        ++position;
    return text.substr(start, position - start);
}

} // namespace

int32_t HGPriorityDictionary::Load(const CString& path) {
    std::unique_ptr<CFile> file(HGFile::CreateFileObject(path));
    if (!file)
        return 0;
    std::string text;
    if (!HGFile::ReadText(*file, text)) {
        // Too large to be a dictionary: it is left as it was, and said so.
        AfxMessageBox(FileFailureText("HGPriorityDictionary::Load failed.", path).c_str());
        return 0;
    }
    file.reset();
    std::map<CString, int32_t>& dictionary = Dictionary();
    dictionary.clear();

    // Counted without sign, so that any "+N" in the file wraps round instead of overflowing.
    const HGTextGrid grid(text);
    uint32_t value = 0;
    for (int32_t row = 0; row < grid.GetRowCount(); ++row, ++value) {
        const CString name = grid.GetCell(row, 0);
        if (name.IsEmpty()) {
            dictionary[name] = static_cast<int32_t>(value);
        } else if (name[0] == '+') {
            value += static_cast<uint32_t>(std::atoi(name.c_str() + 1));
        } else if (!dictionary.emplace(name, static_cast<int32_t>(value)).second) {
            CString message;
            message.Format("描画辞書で衝突が発見されました : %s", name.c_str());
            AfxMessageBox(message.c_str());
        }
    }
    return 1;
}

int32_t HGPriorityDictionary::Lookup(const CString& text) {
    size_t position = 0;
    const CString name = NextWord(text, position);
    const auto& dictionary = Dictionary();
    const auto entry = dictionary.find(name);
    if (entry == dictionary.end())
        return UNKNOWN_PRIORITY;
    const CString offset = NextWord(text, position);
    if (offset.IsEmpty())
        return entry->second;
    return static_cast<int32_t>(static_cast<uint32_t>(entry->second) +
                                static_cast<uint32_t>(std::atoi(offset.c_str())));
}
