/*
 * Finds VantorConfig beside the running executable through the /proc/self/exe link, and starts it
 * with posix_spawn without waiting for it. A hook held in a function-local static replaces the
 * whole start while it is non-empty.
 */
#include "scene/title/ConfigProgram.h"

#include "platform/classlib/AfxMessageBox.h"

#include <cstring>
#include <spawn.h>

extern char** environ;

namespace {

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

std::filesystem::path ConfigProgramPath() {
    std::error_code failure;
    // On failure read_symlink gives an empty path, whose parent is empty too, so the result is the
    // bare relative name, resolved against the current directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    return self.parent_path() / "VantorConfig";
}

pid_t StartProgram(const std::filesystem::path& program, std::string& error) {
    const std::string path = program.string();
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t process = -1;
    const int result = posix_spawn(&process, path.c_str(), nullptr, nullptr, arguments, environ);
    if (result != 0) {
        error = std::strerror(result);
        return -1;
    }
    return process;
}

void StartConfigProgram() {
    if (Hook()) {
        Hook()();
        return;
    }
    const std::filesystem::path program = ConfigProgramPath();
    std::string error;
    if (StartProgram(program, error) < 0) {
        const std::string text = "The configuration program \"" + program.string() +
                                 "\" could not be started: " + error + ".";
        AfxMessageBox(text.c_str());
    }
}

void SetConfigProgramHook(std::function<void()> hook) {
    Hook() = std::move(hook);
}
