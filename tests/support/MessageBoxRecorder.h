// Records the texts of message boxes instead of showing them.
#pragma once

#include "platform/win32/MessageBox.h"

#include <string>
#include <vector>

class MessageBoxRecorder {
public:
    // While the recorder lives, every message box's text is appended to texts and answered with
    // IDOK without being shown. The destructor sets the hook to null rather than restoring any
    // earlier hook.
    MessageBoxRecorder() {
        SetMessageBoxHook([this](const std::string& text, const std::string&, UINT) {
            texts.push_back(text);
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxHook(nullptr); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<std::string> texts;
};
