// The record a portrait leaves in the picture it was painted into: where it lies and which files
// of the data set it was made from, each with a digest of its bytes, so that the data checker
// can tell a picture of a model from a picture of what the model used to be (or never was).
//
// The generator renders a portrait from a model of the data set it is building and writes one
// record per portrait into the PNG file, as a text chunk with the keyword "Portrait":
//   left TAB top TAB right TAB bottom TAB model TAB file TAB digest [TAB file TAB digest ...]
// The files are the model, its motion file when the data set has one, and the textures its
// materials name (from the model's folder), in that order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

inline constexpr char kPortraitKeyword[] = "Portrait";

struct PortraitSource {
    std::string path; // game path
    std::string digest;

    bool operator==(const PortraitSource&) const = default;
};

struct PortraitRecord {
    int32_t left = 0, top = 0, right = 0, bottom = 0; // texels of the picture it was painted into
    std::string model;                                // game path
    std::vector<PortraitSource> sources;
};

std::string FormatPortraitRecord(const PortraitRecord& record);
// False when the text is not a record.
bool ParsePortraitRecord(const std::string& text, PortraitRecord& record);

// A digest of the bytes: 16 hexadecimal digits of a 64-bit FNV-1a hash.
std::string DigestOf(const std::string& bytes);

// The files a portrait of the model is made from, with their digests, as the data set in the game
// folder has them now. False with the reason when the model or one of its textures is missing
// or the model cannot be read.
bool ReadPortraitSources(const std::filesystem::path& gameFolder, const std::string& model,
                         std::vector<PortraitSource>& sources, std::string& error);

// The texts of a PNG file's "tEXt" chunks with the keyword, in file order; none when the bytes are
// not a PNG file.
std::vector<std::string> ReadPngTexts(const std::string& png, const std::string& keyword);
// The PNG file with a "tEXt" chunk of the keyword and text put before its end chunk; false when
// the bytes are not a PNG file or the text holds a character a text chunk cannot.
bool AddPngText(std::string& png, const std::string& keyword, const std::string& text);
