// What the controller and script tests share: a stand-in for the steered fighter that
// records the requests reaching it and answers whether it takes a request, and scripts held
// in memory.
#pragma once

#include "engine/core/HGMessageSender.h"
#include "fighter/CFighterController.h"
#include "fighter/ScriptReader.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class FakeFighter : public HGMessageListener {
public:
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender*) override {
        if (*message == "StatusChange")
            m_Requests.push_back(*reinterpret_cast<const CString*>(arg));
        return 1;
    }

    // Takes every request but those refused.
    CFighterController::CanExecuteFunc CanExecute() {
        return [this](const CString& request) { return !refused.count(request); };
    }

    // The requests received since the last call.
    std::vector<CString> Take() { return std::exchange(m_Requests, {}); }

    std::set<CString> refused;

private:
    std::vector<CString> m_Requests;
};

// A script source over texts by path.
inline ScriptSource MemoryScripts(std::map<CString, std::string> files) {
    return [files = std::move(files)](const CString& path, std::string& text) {
        const auto file = files.find(path);
        if (file == files.end())
            return false;
        text = file->second;
        return true;
    };
}
