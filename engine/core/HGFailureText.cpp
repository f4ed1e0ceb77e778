/*
 * Builds the two-line failure text, using fixed wording for an empty file name or cause.
 */
#include "engine/core/HGFailureText.h"

CString FileFailureText(const CString& start, const CString& file, const std::string& cause) {
    return start + "\n" + (file.IsEmpty() ? CString("(no file name)") : file) + ": " +
           (cause.empty() ? "the cause is not known" : cause);
}
