/*
 * Keeps one failure text per thread; each set replaces the previous one.
 */
#include "platform/win32/LastError.h"

namespace {

thread_local std::string t_lastError;

} // namespace

void SetLastErrorText(std::string text) {
    t_lastError = std::move(text);
}

const std::string& GetLastErrorText() {
    return t_lastError;
}
