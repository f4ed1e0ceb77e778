// Reports a sound file that cannot be used, on standard error: the operation, the file and
// why. Sounds are asked for again on every play, so no message box is shown.
#pragma once

#include <string>

void ReportSoundFailure(const char* operation, const char* file, const std::string& reason);
