// Description files written into a scratch folder ("src", laid out as a game folder) and built
// into a data set ("game"), whose files the tests read back through the game's own readers.
#pragma once

#include "engine/core/HGArchiveKey.h"
#include "engine/motion/HGMotionFile.h"
#include "platform/d3dx9/XFileReader.h"
#include "tests/support/ScratchFolder.h"
#include "tools/check/DataSetFiles.h"
#include "tools/gen/source/DataSources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class SourceTest : public ::testing::Test {
protected:
    // Writes a file under "src"; the name uses "/".
    static void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path("src") / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Removes what the last case wrote and built.
    static void Clear() {
        std::filesystem::remove_all("src");
        std::filesystem::remove_all("game");
    }

    // Builds "src" into "game", portraits by the painter; the set's errors.
    static std::vector<std::string> Build(GenPortraitPainter* painter = nullptr) {
        GenDataSet set("game");
        BuildDataSources(set, "src", painter);
        set.Finish();
        return set.Errors();
    }

    static std::string Read(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadDataFile("game", path, bytes)) << path;
        return bytes;
    }

    // The model's frames (parents before children) and its motions, read as the game reads
    // them.
    struct Model {
        XFileData data;
        std::vector<std::string> frames;
        HGMotionMap motions;
    };
    static void AddFrames(const XFrame& frame, std::vector<std::string>& names) {
        names.push_back(frame.name);
        for (const XFrame& child : frame.children)
            AddFrames(child, names);
    }
    static Model Load(const std::string& path) {
        Model model;
        std::string error;
        const std::string text = Read(path);
        EXPECT_TRUE(ReadXFile(text.data(), text.size(), model.data, error)) << error;
        for (const XFrame& frame : model.data.frames)
            AddFrames(frame, model.frames);
        const std::vector<HGNameKey> keys(model.frames.begin(), model.frames.end());
        const std::string motions = path.substr(0, path.rfind('.')) + ".mot";
        std::vector<CString> problems;
        if (const std::unique_ptr<CFile> file = OpenDataFile("game", motions))
            ReadMotionLines(file.get(), motions, keys, model.motions, &problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        return model;
    }

    ScratchFolder m_scratch{"gensource"};
};
