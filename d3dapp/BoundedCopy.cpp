#include "d3dapp/BoundedCopy.h"

#include <cstring>

HRESULT BoundedCopy(char* dest, const char* src, int count) {
    if (!dest || !src || count < 1)
        return E_INVALIDARG;
    // Reads no further than the copy needs, so a source without a zero within reach is safe.
    const size_t length = strnlen(src, static_cast<size_t>(count) - 1);
    std::memcpy(dest, src, length);
    dest[length] = '\0';
    return S_OK;
}
