/*
 * Writes the failure as one line on standard error and flushes it so it appears at once; a NULL
 * file name prints as "(no name)".
 */
#include "engine/sound/HGSoundReport.h"

#include <cstdio>

void ReportSoundFailure(const char* operation, const char* file, const std::string& reason) {
    std::fprintf(stderr, "%s failed. %s: %s\n", operation, file ? file : "(no name)",
                 reason.c_str());
    std::fflush(stderr);
}
