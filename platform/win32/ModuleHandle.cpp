#include "platform/win32/ModuleHandle.h"

namespace {
// Its address serves as the executable's handle: fixed for the run and never NULL.
const char g_executableModule = 0;
} // namespace

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName)
        return nullptr;
    return reinterpret_cast<HMODULE>(const_cast<char*>(&g_executableModule));
}
