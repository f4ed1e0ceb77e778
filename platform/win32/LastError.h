// Why the last call on this thread that refused something failed, in words: a file layer, a
// model, image or wave reader that cannot use what it was given says so here ("the file is
// missing", "line 12: malformed number"), as Windows keeps a thread's last error code, and the
// caller that reports the failure names the cause with it.
#pragma once

#include <string>

void SetLastErrorText(std::string text);
// "" when nothing has said why since the thread began.
const std::string& GetLastErrorText();
