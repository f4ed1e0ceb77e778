/*
 * Converts a Windows-style path into a host path. Backslashes become slashes; when the result does
 * not exist as written, each component is matched case-insensitively by MatchEntry against the
 * folder built so far. Empty or existing paths return after the slash swap alone.
 */
#include "platform/win32/HostPath.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The entry of `folder` named `name` without regard to case, or `name` itself.
std::string MatchEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    if (fs::exists(folder / name, error))
        return name;
    // A relative path starts with an empty folder, which means the current one.
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    // A listing error ends the scan quietly, and the name is kept as given.
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0)
            return candidate;
    }
    return name;
}

} // namespace

std::string HostPath(const std::string& windowsPath) {
    std::string slashed = windowsPath;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::error_code error;
    if (slashed.empty() || fs::exists(slashed, error))
        return slashed;

    fs::path result;
    size_t start = 0;
    // An absolute path keeps its leading slash.
    if (slashed[0] == '/') {
        result = "/";
        start = 1;
    }
    // The bound uses <= so that the component after the last slash is also handled.
    while (start <= slashed.size()) {
        size_t end = slashed.find('/', start);
        if (end == std::string::npos)
            end = slashed.size();
        const std::string part = slashed.substr(start, end - start);
        // A ".." is appended as it is, never matched against the folder's entries.
        if (part.empty() || part == ".")
            ; // repeated or current-folder separators add nothing
        else if (part == "..")
            result /= part;
        else
            result /= MatchEntry(result, part);
        start = end + 1;
    }
    return result.string();
}
