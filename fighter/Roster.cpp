/*
 * Keeps a fixed table of each fighter's name and file paths indexed by id, and keeps the unlocked
 * picture count under the fighter's name in the settings file through the scrambled-setting reader
 * and writer. Every function checks the id against the table before using it. MakeArcadeOrder
 * shuffles the other fighters by sorting them on random keys and keeps the last id for the end.
 */
#include "fighter/Roster.h"

#include "engine/core/HGRandom.h"
#include "engine/core/HGScrambledSetting.h"
#include "platform/classlib/AfxMessageBox.h"

#include <map>

namespace {

struct RosterEntry {
    const char* name;
    const char* model;
    const char* hip;
    const char* script;
};

constexpr RosterEntry kRoster[FIGHTER_COUNT] = {
    {"Barrec", "dat\\Fighter\\Barrec\\barrec.x", "dat\\Fighter\\Barrec\\barrec_hip%d.bmp",
     "dat\\Fighter\\Barrec\\sd_barrec.txt"},
    {"Corvane", "dat\\Fighter\\Corvane\\corvayne.x", "dat\\Fighter\\Corvane\\corvayne_hip%d.bmp",
     "dat\\Fighter\\Corvane\\sd_corvane.txt"},
    {"Fendral", "dat\\Fighter\\Fendral\\fendral.x", "dat\\Fighter\\Fendral\\fendral_hip%d.bmp",
     "dat\\Fighter\\Fendral\\sd_fendral.txt"},
    {"Gastrov", "dat\\Fighter\\Gastrov\\gastrov.x", "dat\\Fighter\\Gastrov\\gastrov_hip%d.bmp",
     "dat\\Fighter\\Gastrov\\sd_gastrov.txt"},
    {"Lumivek", "dat\\Fighter\\Lumivek\\lumivek.x", "dat\\Fighter\\Lumivek\\lumivek_hip%d.bmp",
     "dat\\Fighter\\Lumivek\\sd_lumivek.txt"},
    {"Mordelin", "dat\\Fighter\\Mordelin\\mordelin.x", "dat\\Fighter\\Mordelin\\mordelin_hip%d.bmp",
     "dat\\Fighter\\Mordelin\\sd_mordelin.txt"},
    {"Pellacor", "dat\\Fighter\\Pellacor\\pellacor.x", "dat\\Fighter\\Pellacor\\pellacor_hip%d.bmp",
     "dat\\Fighter\\Pellacor\\sd_pellacor.txt"},
    {"Quessa", "dat\\Fighter\\Quessa\\quessa.x", "dat\\Fighter\\Quessa\\quessa_hip%d.bmp",
     "dat\\Fighter\\Quessa\\sd_quessa.txt"},
    {"Tirelle", "dat\\Fighter\\Tirelle\\tirelle.x", "dat\\Fighter\\Tirelle\\tirelle_hip%d.bmp",
     "dat\\Fighter\\Tirelle\\sd_tirelle.txt"},
};

constexpr int kPantsMin = 2;
constexpr int kPantsMax = 5;
constexpr const char* kPantsKey = "Pants";

bool IsRosterId(int id) {
    return id >= 0 && id < FIGHTER_COUNT;
}

} // namespace

CString GetFighterName(int id) {
    return IsRosterId(id) ? kRoster[id].name : "";
}

CString GetFighterModelPath(int id) {
    return IsRosterId(id) ? kRoster[id].model : "";
}

CString GetHipTexturePattern(int id) {
    return IsRosterId(id) ? kRoster[id].hip : "";
}

CString GetStatusScriptPath(int id) {
    return IsRosterId(id) ? kRoster[id].script : "";
}

int GetPantsCount(int id) {
    if (!IsRosterId(id))
        return kPantsMin;
    // Reads with 2 as the fallback and 2..5 as the allowed range, then narrows the result to int.
    return static_cast<int>(ReadScrambledSetting(kRoster[id].name, kPantsKey, kPantsMin, kPantsMin,
                                                 kPantsMax, GetSettingsPath()));
}

void AddPantsCount(int id) {
    if (!IsRosterId(id))
        return;
    // Read, then write one more: at 5 nothing is written, at 3 the setting becomes 4; only a
    // failed write shows the message box.
    const int count = GetPantsCount(id);
    if (count < kPantsMax &&
        !WriteScrambledSetting(kRoster[id].name, kPantsKey, count + 1, GetSettingsPath()))
        AfxMessageBox((CString("The picture just unlocked could not be kept: ") +
                       GetSettingsPath() + " cannot be written.")
                          .c_str());
}

int GetPantsMax() {
    return kPantsMax;
}

void MakeArcadeOrder(int chosen, std::vector<int>& order) {
    order.clear();
    if (!IsRosterId(chosen))
        return;
    // Equal keys keep their insertion order: a multimap inserts after its equals.
    std::multimap<int, int> byKey;
    // The last id, 8, is kept out of the shuffle, so the loop covers 0..7 without the chosen id.
    const int last = FIGHTER_COUNT - 1;
    for (int id = 0; id < last; ++id) {
        if (id != chosen)
            byKey.emplace(HGRand(), id);
    }
    for (const auto& [key, id] : byKey)
        order.push_back(id);
    // For chosen 8 the order is the shuffle of 0..7 alone, eight opponents; otherwise seven, then
    // 8.
    if (chosen != last)
        order.push_back(last);
}
