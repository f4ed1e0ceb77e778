/*
 * Keeps the program's resources in one map, created on first use and keyed by upper-cased name and
 * type. A resource handle is the address of the map entry's byte vector, and LoadResource,
 * SizeofResource and LockResource all work on that same pointer. Replacing a resource keeps the
 * entry and its handle.
 */
#include "platform/win32/Resource.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace {

using Key = std::pair<std::string, std::string>;

std::map<Key, std::vector<BYTE>>& Resources() {
    static std::map<Key, std::vector<BYTE>> resources;
    return resources;
}

std::string Upper(LPCSTR text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Numeric identifiers are passed as small integers in place of a name.
bool IsName(LPCSTR text) {
    // Windows passes a numeric identifier as a pointer value of at most 0xFFFF, so such a value is
    // never read as a string.
    return reinterpret_cast<uintptr_t>(text) > 0xFFFF;
}

std::vector<BYTE>* Bytes(HRSRC resource) {
    return reinterpret_cast<std::vector<BYTE>*>(resource);
}

} // namespace

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
    if (!IsName(name) || !IsName(type))
        return nullptr;
    const auto found = Resources().find({Upper(name), Upper(type)});
    return found == Resources().end() ? nullptr : reinterpret_cast<HRSRC>(&found->second);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return resource;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    return resource ? static_cast<DWORD>(Bytes(resource)->size()) : 0;
}

LPVOID LockResource(HGLOBAL data) {
    return data ? Bytes(static_cast<HRSRC>(data))->data() : nullptr;
}

void AddProgramResource(LPCSTR name, LPCSTR type, std::vector<BYTE> bytes) {
    Resources()[{Upper(name), Upper(type)}] = std::move(bytes);
}
