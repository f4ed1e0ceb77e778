/*
 * Runs the portrait checks over the data set's file list. PortraitChecker caches each picture's
 * parsed portrait records and appends problems to the caller's list. Run first checks the records
 * of every PNG file, then runs the cell checks for whichever scene files appear in the list. Those
 * checks take cell rectangles and motions from the lookups and decide with Holds whether a cell
 * contains a record of the right model. Unreadable images, missing motions and out-of-range cells
 * are passed over without a problem.
 */
#include "tools/check/PortraitChecks.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "fighter/Roster.h"
#include "platform/d3dx9/ImageDecoder.h"
#include "scene/charasel/CharaSelData.h"
#include "scene/stage/CIndicator.h"
#include "tools/check/PortraitRecord.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <strings.h>

namespace {

constexpr char kIndicator[] = "dat\\Stage\\indicator.x";
constexpr char kIndicatorMotion[] = "MOT_DEFAULT";
constexpr const char* kIndicatorFaces[] = {"Face1", "Face2"};

bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool HasExtension(const std::string& path, const char* extension) {
    const size_t dot = path.rfind('.');
    // The extension runs from the last dot and keeps the dot, so "a.PNG" matches ".png", while a
    // path with no dot never matches.
    return dot != std::string::npos && strcasecmp(path.c_str() + dot, extension) == 0;
}

std::string MotionFile(const std::string& model) {
    // This cuts at the last dot: "dat\\Stage\\indicator.x" gives "dat\\Stage\\indicator.mot".
    return model.substr(0, model.rfind('.')) + ".mot";
}

std::string Describe(const PortraitRecord& record) {
    return "the portrait at (" + std::to_string(record.left) + ", " + std::to_string(record.top) +
           ")-(" + std::to_string(record.right) + ", " + std::to_string(record.bottom) + ")";
}

std::string CellName(int cell) {
    return "cell " + std::to_string(cell);
}

class PortraitChecker {
public:
    PortraitChecker(const std::filesystem::path& gameFolder, const PortraitCheckLookups& lookups,
                    std::vector<std::string>& problems)
        : m_Root(gameFolder), m_Lookups(lookups), m_Problems(problems) {}

    void Run(const std::vector<std::string>& files) {
        for (const std::string& file : files)
            if (HasExtension(file, ".png"))
                CheckRecords(file);
        // The file list is searched ignoring case, as every path comparison here does.
        const auto has = [&files](const std::string& path) {
            return std::any_of(files.begin(), files.end(),
                               [&](const std::string& file) { return SameName(file, path); });
        };
        // Fighter id's face is cell FACE_CELL + id of the sheet, and problems are reported against
        // the sheet itself.
        if (has(CharaSelData::SHEET))
            for (int id = 0; id < FIGHTER_COUNT; ++id)
                RequirePortrait(CharaSelData::SHEET, CharaSelData::SHEET,
                                CharaSelData::FACE_CELL + id, id);
        if (has(kIndicator))
            CheckIndicatorFaces();
        if (has(CharaSelData::STAND_MODEL))
            CheckStandingPictures();
    }

private:
    void Problem(const std::string& where, const std::string& what) {
        m_Problems.push_back(where + ": " + what);
    }

    // The records of the picture, read once.
    const std::vector<PortraitRecord>& Records(const std::string& image) {
        // Only the first call per image reads and parses it. Later calls return the cached entry,
        // even an empty one left by a file that could not be read, so each unreadable record is
        // reported once.
        const auto [at, added] = m_mapRecords.try_emplace(image);
        std::string bytes;
        if (!added || !ReadDataFile(m_Root, image, bytes))
            return at->second;
        for (const std::string& text : ReadPngTexts(bytes, kPortraitKeyword)) {
            PortraitRecord record;
            if (ParsePortraitRecord(text, record))
                at->second.push_back(record);
            else
                Problem(image, "a portrait record does not read: \"" + text + "\"");
        }
        return at->second;
    }

    void CheckRecords(const std::string& image) {
        const std::vector<PortraitRecord>& records = Records(image);
        // Pictures without records are not decoded.
        if (records.empty())
            return;
        std::string bytes, error;
        DecodedImage decoded;
        if (!ReadDataFile(m_Root, image, bytes) ||
            !DecodeImage(bytes.data(), bytes.size(), decoded, error))
            return; // the image checks report it
        for (const PortraitRecord& record : records) {
            // Right and bottom are exclusive, so (0, 0)-(64, 64) fits a 64 by 64 picture, while a
            // right of 65 or an empty rectangle (left equal to right) fails.
            if (record.left < 0 || record.top < 0 || record.left >= record.right ||
                record.top >= record.bottom || record.right > int32_t(decoded.info.width) ||
                record.bottom > int32_t(decoded.info.height))
                Problem(image, Describe(record) + " does not lie inside the picture");
            std::vector<PortraitSource> now;
            // A record outside the picture still has its sources checked, so one record can
            // produce two problems.
            if (!ReadPortraitSources(m_Root, record.model, now, error)) {
                Problem(image, Describe(record) + " is of " + record.model + ", but " + error);
                continue;
            }
            // The lists are compared entry by entry in order, so a changed digest, an added or
            // dropped texture, or a new order all fail.
            if (now != record.sources)
                Problem(image, Describe(record) + " was not made from " + record.model +
                                   " as the data set has it (its model, motions or "
                                   "textures have changed since)");
        }
    }

    // The cell of the image holds a portrait of the fighter's model and none of another.
    void RequirePortrait(const std::string& where, const std::string& image, int cell,
                         int fighter) {
        const std::string model = GetFighterModelPath(fighter).c_str();
        const std::vector<DataSetCell> cells = m_Lookups.cells(image);
        // Cells come from the lookup, which gives none without a cell table, so every cell then
        // counts as out of range.
        if (cell < 0 || size_t(cell) >= cells.size())
            return; // the checks of the scene's cells report it
        std::string others;
        // Both problems can be reported for the same cell: the fighter's portrait may be missing
        // while another model's portrait is present.
        const bool holds = Holds(image, cells[size_t(cell)], model, others);
        if (!holds)
            Problem(where, image + " " + CellName(cell) + " shows " + GetFighterName(fighter) +
                               " but holds no portrait made from " + model);
        if (!others.empty())
            Problem(where, image + " " + CellName(cell) + " shows " + GetFighterName(fighter) +
                               " but holds a portrait of " + others);
    }

    // Whether the cell holds a portrait of the model; the other models portrayed in it.
    bool Holds(const std::string& image, const DataSetCell& cell, const std::string& model,
               std::string& others) {
        bool holds = false;
        for (const PortraitRecord& record : Records(image)) {
            // A record counts only when it lies wholly inside the cell, so one that only overlaps
            // the cell is ignored.
            if (record.left < cell.left || record.top < cell.top || record.right > cell.right ||
                record.bottom > cell.bottom)
                continue;
            if (SameName(record.model, model))
                holds = true;
            else
                others += (others.empty() ? "" : ", ") + record.model;
        }
        return holds;
    }

    void CheckIndicatorFaces() {
        const HGMotionMap* motions = m_Lookups.motions(kIndicator);
        // The default iterator is never compared, because the null test below short-circuits
        // first.
        const auto motion =
            motions ? motions->find(kIndicatorMotion) : HGMotionMap::const_iterator();
        if (!motions || motion == motions->end())
            return; // the stage checks report it
        // Only blocks whose instance is one of the face names are checked. The texture they name
        // must hold each fighter's portrait at CIndicator::FACE_CELL + id, and problems are
        // reported against the indicator's motion file.
        for (const HGAttachmentBlock& block : motion->second.m_vecAttachmentBlocks)
            for (const char* face : kIndicatorFaces)
                if (block.GetLine(AttachmentLine::Instance) == face)
                    for (int id = 0; id < FIGHTER_COUNT; ++id)
                        RequirePortrait(MotionFile(kIndicator), block.GetLine(SpriteLine::Texture),
                                        CIndicator::FACE_CELL + id, id);
    }

    void CheckStandingPictures() {
        const HGMotionMap* motions = m_Lookups.motions(CharaSelData::STAND_MODEL);
        // A model whose motions cannot be read has already been reported by the lookup.
        if (!motions)
            return;
        const std::string where = MotionFile(CharaSelData::STAND_MODEL);
        for (int player = 1; player <= 2; ++player)
            for (int id = 0; id < FIGHTER_COUNT; ++id) {
                // For player 2 and fighter id 0 this gives "MOT_2_1".
                const std::string name =
                    "MOT_" + std::to_string(player) + "_" + std::to_string(id + 1);
                const auto motion = motions->find(name);
                if (motion == motions->end()) {
                    Problem(where, "has no " + name);
                    continue;
                }
                CheckStandingPicture(where + " " + name, motion->second, id);
            }
    }

    // The motion shows a cell holding a portrait of the fighter and none holding another's.
    void CheckStandingPicture(const std::string& where, const HGMotionData& motion, int fighter) {
        const std::string model = GetFighterModelPath(fighter).c_str();
        bool shown = false;
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
            const CString& kind = block.GetLine(AttachmentLine::Kind);
            size_t textureLine = 0, cellLine = 0;
            // Only sprite and billboard blocks show a cell of a picture, and each kind keeps its
            // texture and cell on different lines.
            if (kind == GetAttachmentKind(AttachmentKind::Sprite).name) {
                textureLine = SpriteLine::Texture;
                cellLine = SpriteLine::Cell;
            } else if (kind == GetAttachmentKind(AttachmentKind::BillBoard).name) {
                textureLine = BillBoardLine::Texture;
                cellLine = BillBoardLine::Cell;
            } else {
                continue;
            }
            const std::string image = block.GetLine(textureLine);
            const std::vector<DataSetCell> cells = m_Lookups.cells(image);
            // atoi reads text that is not a number as 0, and a negative number becomes a huge
            // size_t, which the range test below skips.
            const size_t cell = size_t(std::atoi(block.GetLine(cellLine).c_str()));
            if (image.empty() || cell >= cells.size())
                continue;
            std::string others;
            // One block holding the fighter's portrait is enough, but every block showing another
            // model's portrait is reported under its instance name.
            shown |= Holds(image, cells[cell], model, others);
            if (!others.empty())
                Problem(where, block.GetLine(AttachmentLine::Instance) + " shows a portrait of " +
                                   others + " for " + GetFighterName(fighter));
        }
        // At most one such problem is reported per motion, however many blocks it has.
        if (!shown)
            Problem(where, "shows no portrait made from " + model);
    }

    std::filesystem::path m_Root;
    // Both references are to the caller's objects, which outlive the checker because it exists
    // only for one call.
    const PortraitCheckLookups& m_Lookups;
    std::vector<std::string>& m_Problems;
    std::map<std::string, std::vector<PortraitRecord>> m_mapRecords;
};

} // namespace

void CheckPortraits(const std::filesystem::path& gameFolder, const std::vector<std::string>& files,
                    const PortraitCheckLookups& lookups, std::vector<std::string>& problems) {
    // The checker is a temporary, so the record cache lasts for a single check run.
    PortraitChecker(gameFolder, lookups, problems).Run(files);
}
