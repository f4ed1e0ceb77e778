// Reads the data set the build wrote into the runnable folder through the game's own readers.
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

inline std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadDataFile(kGame, path, bytes)) << path;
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

// The model read by the game's .x reader, and its motions.
inline LoadedModel Load(const std::string& model, const std::string& motions) {
    LoadedModel loaded;
    std::string error;
    const std::string text = Read(model);
    EXPECT_TRUE(ReadXFile(text.data(), text.size(), loaded.data, error)) << error;
    for (const XFrame& frame : loaded.data.frames)
        AddFrames(frame, loaded.frames);
    std::vector<HGNameKey> frames(loaded.frames.begin(), loaded.frames.end());
    std::unique_ptr<CFile> file = OpenDataFile(kGame, motions);
    EXPECT_TRUE(file) << motions;
    std::vector<CString> problems;
    if (file)
        ReadMotionLines(file.get(), motions, frames, loaded.motions, &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return loaded;
}
