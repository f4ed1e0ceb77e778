/*
 * For each roster fighter whose model file exists and loads through the lookup, checks that one
 * material names hip picture 0 by file name and that every hip picture from 0 to GetPantsMax() - 1
 * is present. It also checks that each motion holds position-note blocks for "Pants" and "Eye". A
 * fighter whose model is absent or does not load is skipped without a problem here.
 */
#include "tools/check/FighterModelChecks.h"

#include "engine/attachment/AttachmentKinds.h"
#include "fighter/Roster.h"
#include "tools/check/DataSetFiles.h"

#include <algorithm>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

// The position notes every motion of a fighter places.
constexpr const char* kNotes[] = {"Pants", "Eye"};

std::string HipPicture(int id, int picture) {
    CString path;
    // The fighter's hip-texture pattern is a format string that the picture number fills in.
    path.Format(GetHipTexturePattern(id).c_str(), picture);
    return path;
}

std::string FileName(const std::string& path) {
    // With no backslash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.find_last_of('\\') + 1);
}

bool HasNote(const HGMotionData& motion, const char* name) {
    const char* kind = GetAttachmentKind(AttachmentKind::PosNote).name;
    return std::any_of(motion.m_vecAttachmentBlocks.begin(), motion.m_vecAttachmentBlocks.end(),
                       [&](const HGAttachmentBlock& block) {
                           // A note counts only when a block's kind line names the PosNote kind
                           // and its instance line is the note's name.
                           return block.GetLine(AttachmentLine::Kind) == kind &&
                                  block.GetLine(AttachmentLine::Instance) == name;
                       });
}

} // namespace

void CheckFighterModels(const fs::path& gameFolder, const ModelLookup& models,
                        std::vector<std::string>& problems) {
    for (int id = 0; id < FIGHTER_COUNT; ++id) {
        const std::string path = GetFighterModelPath(id);
        std::string bytes;
        CheckedModel model;
        // The file is read first, so a missing model is skipped without ever reaching the lookup;
        // the bytes are not used afterwards.
        if (!ReadDataFile(gameFolder, path, bytes) || !models(path, model))
            continue;
        const std::string hip = FileName(HipPicture(id, 0));
        // Only the file names are compared, without regard to case, because materials name
        // textures as written relative to the model's folder.
        if (std::none_of(model.textures.begin(), model.textures.end(),
                         [&](const std::string& texture) {
                             return strcasecmp(FileName(texture).c_str(), hip.c_str()) == 0;
                         }))
            problems.push_back(path + ": no material shows the hip picture \"" + hip + "\"");
        for (int picture = 0; picture < GetPantsMax(); ++picture)
            if (!ReadDataFile(gameFolder, HipPicture(id, picture), bytes))
                problems.push_back(path + ": hip picture \"" + HipPicture(id, picture) +
                                   "\" is missing");
        // A model without motions gets no position-note checks.
        if (!model.motions)
            continue;
        for (const auto& [name, motion] : *model.motions)
            for (const char* note : kNotes)
                if (!HasNote(motion, note))
                    problems.push_back(path + ": motion \"" + name +
                                       "\" places no position note \"" + note + "\"");
    }
}
