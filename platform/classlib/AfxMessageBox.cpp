/*
 * Passes the text and style to MessageBoxA without an owner window and returns its result.
 */
#include "platform/classlib/AfxMessageBox.h"

int AfxMessageBox(const char* text, UINT type) {
    return MessageBoxA(nullptr, text, "Harrow!Gale", type);
}
