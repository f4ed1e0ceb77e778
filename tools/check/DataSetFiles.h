// The files of a game folder's data set, named as the game names them: relative paths with
// backslashes ("dat\Test\rig.x"), whether they lie loose on disk or in a .pak archive.
#pragma once

#include "platform/classlib/CFile.h"
#include "platform/classlib/CString.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The loose files under the folder's "dat" and "wav" folders and the entries of every .pak
// archive among them (entry "a.x" of "dat\Test\Packed.pak" is "dat\Test\Packed\a.x"), in
// path order; a loose file hides an archive entry of the same path (compared without regard
// to case, as the game finds files). Archives that cannot be read are reported in problems.
std::vector<std::string> ListDataSetFiles(const std::filesystem::path& gameFolder,
                                          std::vector<std::string>& problems);

// The entry names of an archive's bytes, scrambled with the key. False with the reason when a
// field runs past the end or a name is empty or longer than the file layer accepts.
bool ListArchiveEntries(const std::string& archive, const CString& key,
                        std::vector<std::string>& names, std::string& error);

// The file at the game path under the game folder, opened through the game's file layer with
// the game's archive key (loose file, else archive entry); nullptr when it finds nothing.
std::unique_ptr<CFile> OpenDataFile(const std::filesystem::path& gameFolder,
                                    const std::string& path);
// The whole file, opened as OpenDataFile does. False when the file layer finds nothing.
bool ReadDataFile(const std::filesystem::path& gameFolder, const std::string& path,
                  std::string& bytes);
// ReadDataFile on the game folder, as the script readers take their files.
std::function<bool(const CString& path, std::string& text)>
DataFileSource(const std::filesystem::path& gameFolder);

// A cell of a texture's cell table, in texels.
struct DataSetCell {
    int32_t left, top, right, bottom;
};
// The cells of the image's cell table (the image's name with ".tdf"), read as the game reads
// them; none without a table.
std::vector<DataSetCell> ReadCellTable(const std::filesystem::path& gameFolder,
                                       const std::string& image);
