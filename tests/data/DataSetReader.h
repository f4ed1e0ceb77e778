// Reads the data sets the build wrote (the game's into the runnable folder, the tests' into a
// folder of their own) through the game's own readers.
#pragma once

#include "engine/motion/HGMotionFile.h"
#include "platform/d3dx9/XFileReader.h"
#include "tools/check/DataSetFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

inline const fs::path kGame = HG_GAME_DIR;
inline const fs::path kTestData = HG_TEST_DATA_DIR;

inline std::string Read(const fs::path& set, const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadDataFile(set, path, bytes)) << path;
    return bytes;
}

struct LoadedModel {
    XFileData data;
    std::vector<std::string> frames; // named frames, parents before children
    HGMotionMap motions;
};

inline void AddFrames(const XFrame& frame, std::vector<std::string>& names) {
    names.push_back(frame.name);
    for (const XFrame& child : frame.children)
        AddFrames(child, names);
}

// The model of the set read by the game's .x reader, and its motions.
inline LoadedModel Load(const fs::path& set, const std::string& model, const std::string& motions) {
    LoadedModel loaded;
    std::string error;
    const std::string text = Read(set, model);
    EXPECT_TRUE(ReadXFile(text.data(), text.size(), loaded.data, error)) << error;
    for (const XFrame& frame : loaded.data.frames)
        AddFrames(frame, loaded.frames);
    std::vector<HGNameKey> frames(loaded.frames.begin(), loaded.frames.end());
    std::unique_ptr<CFile> file = OpenDataFile(set, motions);
    EXPECT_TRUE(file) << motions;
    std::vector<CString> problems;
    if (file)
        ReadMotionLines(file.get(), motions, frames, loaded.motions, &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return loaded;
}
