/*
 * Reads each motion of a description into HGMotionData. ReadMotions first applies every named pose
 * to a throwaway key frame and reads every attachment set, so a bad pose or set fails even when no
 * motion uses it. Then it reads each "motion" entry in order. ReadMotion merges in the fields of
 * the motions it is "like", then builds key frames in one of two ways: from an explicit "keys"
 * list whose poses may name other poses, or from a length, screen tracks and a fade passed to
 * GenKeyFrames. A flag threaded through the key readers records whether any key frame carries a
 * material and becomes the motion's material-control switch.
 */
#include "tools/gen/source/SourceMotion.h"

#include "engine/motion/HGMotionFile.h"
#include "tools/gen/GenTimeline.h"
#include "tools/gen/source/SourceValues.h"

#include <algorithm>
#include <iterator>

namespace {

// Returns the name unchanged so callers can check and use it in one expression; throws at `where`
// when the context's frame set lacks it.
const std::string& CheckFrame(const toml::node& where, const std::string& frame,
                              const SourceBlockContext& context) {
    if (!context.frames->count(frame))
        throw SourceError(where.source(), "the model has no frame \"" + frame + "\"");
    return frame;
}

// Sets the frames a pose names: a pose's name, a table of frames, or a list of both, later
// ones changing what earlier ones set.
void ApplyPose(HGKeyFrame& key, const toml::node& pose, const toml::table* poses,
               const SourceBlockContext& context, int depth = 0) {
    // Named poses can refer to each other, so recursion is capped: a pose that names itself fails
    // once depth reaches 17 instead of recursing forever.
    if (depth > 16)
        throw SourceError(pose.source(), "poses name each other without end");
    // List parts are applied in order onto the same key, which is how a later part overrides what
    // an earlier one set.
    if (const toml::array* list = pose.as_array()) {
        for (const toml::node& part : *list)
            ApplyPose(key, part, poses, context, depth + 1);
        return;
    }
    if (pose.is_string()) {
        const std::string name = ToText(pose);
        // With no "pose" table every name is unknown and fails here.
        const toml::node* named = poses ? poses->get(name) : nullptr;
        if (!named)
            throw SourceError(pose.source(), "no pose is named \"" + name + "\"");
        ApplyPose(key, *named, poses, context, depth + 1);
        return;
    }
    // Only the fields a frame's table names are assigned to its entry, so a transform table may
    // set just "turn" and leave translation and scale alone.
    for (const auto& [frame, transform] : OrderedEntries(ToTable(pose))) {
        HGFrameKey& entry =
            key.SetFrameTransform(HGNameKey(CheckFrame(*transform, frame, context)));
        SourceTable fields(*transform);
        if (const toml::node* at = fields.Find("at"))
            entry.m_vTranslation = ToVector(*at);
        if (const toml::node* turn = fields.Find("turn"))
            entry.m_qRotation = ToTurn(*turn);
        if (const toml::node* scale = fields.Find("scale"))
            entry.m_vScale = ToScale(*scale);
        fields.Finish();
    }
}

// Colours missing from the table keep the key's prior values; "power" falls back to its current
// value, so leaving it out changes nothing.
void ReadKeyMaterial(HGKeyFrame& key, const toml::node& description) {
    SourceTable table(description);
    D3DMATERIAL9& m = key.m_Material;
    if (const toml::node* value = table.Find("diffuse"))
        m.Diffuse = ToColourValue(*value);
    const auto rgb = [&table](const char* name, D3DCOLORVALUE& colour) {
        if (const toml::node* value = table.Find(name)) {
            const D3DCOLORVALUE read = ToColourValue(*value);
            colour = {read.r, read.g, read.b, colour.a}; // the motion file keeps no alpha
        }
    };
    rgb("ambient", m.Ambient);
    rgb("specular", m.Specular);
    rgb("emissive", m.Emissive);
    m.Power = float(table.Number("power", m.Power));
    table.Finish();
}

// Bounds a frame count from `least` to MAX_FRAMES: key lengths pass 1, while blend passes 0 so a
// motion may blend over no frames.
int32_t Frames(const toml::node& value, int32_t least) {
    const int64_t frames = ToInteger(value);
    if (frames < least || frames > HGMotionData::MAX_FRAMES)
        throw SourceError(value.source(), "expected " + std::to_string(least) + " to " +
                                              std::to_string(HGMotionData::MAX_FRAMES) + " frames");
    return int32_t(frames);
}

// `materials` is only ever set to true here, so after the call it says whether any key had a
// material.
std::vector<HGKeyFrame> ReadKeys(const toml::node& list, const toml::table* poses,
                                 const SourceBlockContext& context, bool& materials) {
    std::vector<HGKeyFrame> keys;
    for (const toml::node& node : ToArray(list)) {
        SourceTable table(node);
        HGKeyFrame key;
        key.m_nKeyFrameLength = Frames(table.Need("length"), 1);
        if (const toml::node* pose = table.Find("pose"))
            ApplyPose(key, *pose, poses, context);
        if (const toml::node* material = table.Find("material")) {
            ReadKeyMaterial(key, *material);
            materials = true;
        }
        table.Finish();
        keys.push_back(std::move(key));
    }
    // The emptiness check comes after the loop, so "keys = []" is refused at the list's own place.
    if (keys.empty())
        throw SourceError(list.source(), "a motion has one key frame or more");
    return keys;
}

// Key frames laid out on a timeline from tracks and a fade.
std::vector<HGKeyFrame> ReadTimeline(SourceTable& motion, const SourceBlockContext& context,
                                     bool& materials) {
    const int32_t length = Frames(motion.Need("length"), 1);
    std::vector<GenTrack> tracks;
    if (const toml::node* table = motion.Find("track"))
        for (const auto& [frame, points] : OrderedEntries(ToTable(*table))) {
            // A track is keyed by frame name; each point defaults to time 0, position 0, 0 and
            // scale 1.
            GenTrack track{CheckFrame(*points, frame, context), {}};
            for (const toml::node& node : ToArray(*points)) {
                SourceTable point(node);
                track.points.push_back({int32_t(point.Integer("at", 0)),
                                        float(point.Number("x", 0)), float(point.Number("y", 0)),
                                        float(point.Number("scale", 1))});
                point.Finish();
                // Each point is compared with the one before it, so times must rise strictly:
                // points at 0, 10, 10 fail on the third.
                if (track.points.size() > 1 &&
                    track.points.back().time <= track.points[track.points.size() - 2].time)
                    throw SourceError(node.source(), "a track's points come in time order");
            }
            tracks.push_back(std::move(track));
        }
    std::vector<GenFadePoint> fade;
    if (const toml::node* list = motion.Find("fade")) {
        for (const toml::node& node : ToArray(*list)) {
            SourceTable point(node);
            fade.push_back({int32_t(point.Integer("at", 0)), float(point.Number("bright", 1)),
                            float(point.Number("opacity", 1))});
            point.Finish();
            if (fade.size() > 1 && fade.back().time <= fade[fade.size() - 2].time)
                throw SourceError(node.source(), "a fade's points come in time order");
        }
        // A fade with points turns material control on; an empty fade list leaves it off.
        materials = !fade.empty();
    }
    return GenKeyFrames(length, tracks, fade);
}

// The fields of the motion it is like, and of the one that motion is like, and so on, for
// those the motion lacks.
void AddLikes(SourceTable& table, const toml::table& motions) {
    // Each motion's own "like" is followed in turn, so with A like B and B like C, B's table and
    // then C's are added as fallbacks.
    const toml::node* like = table.Find("like");
    for (int depth = 0; like; ++depth) {
        // A cycle of "like" names stops here once the chain passes 16 links.
        if (depth > 16)
            throw SourceError(like->source(), "motions are like each other without end");
        const std::string name = ToText(*like);
        const toml::node* other = motions.get(name);
        if (!other)
            throw SourceError(like->source(), "no motion is named \"" + name + "\"");
        table.AddFallback(ToTable(*other));
        like = other->as_table()->get("like");
    }
}

// The blocks of an "attach" list in order: an entry is a block, or the name of a set of the
// description's "attach_set" table, whose entries are read the same way.
void ReadBlocks(const toml::node& list, const toml::table* sets, const SourceBlockContext& context,
                std::vector<HGAttachmentBlock>& blocks, int depth = 0) {
    // Sets naming each other are capped like poses, failing once depth reaches 17.
    if (depth > 16)
        throw SourceError(list.source(), "attachment sets name each other without end");
    for (const toml::node& entry : ToArray(list)) {
        // Any non-string entry is read directly as one attachment block.
        if (!entry.is_string()) {
            blocks.push_back(ReadAttachment(entry, context));
            continue;
        }
        const std::string name = ToText(entry);
        const toml::node* set = sets ? sets->get(name) : nullptr;
        if (!set)
            throw SourceError(entry.source(), "no attachment set is named \"" + name + "\"");
        // A set's entries are appended where its name stood, so the block order follows the list.
        ReadBlocks(*set, sets, context, blocks, depth + 1);
    }
}

HGMotionData ReadMotion(const toml::node& description, const toml::table& motions,
                        const toml::table* poses, const toml::table* sets,
                        const SourceBlockContext& context) {
    SourceTable table(description);
    // Likes are merged before any other lookup so inherited fields answer the Find, Has and Flag
    // calls below.
    AddLikes(table, motions);
    HGMotionData motion;
    if (const toml::node* blend = table.Find("blend"))
        motion.m_nBlendFrames = Frames(*blend, 0);
    motion.m_dwLoop = table.Flag("loop", false) ? 1 : 0;
    if (const toml::node* render = table.Find("render")) {
        const std::string name = ToText(*render);
        // The render name's index in RSC becomes the class number, so the array's order defines
        // the numbers written out.
        const auto* begin = std::begin(HGMotionKeyword::RSC);
        const auto* found = std::find_if(begin, std::end(HGMotionKeyword::RSC),
                                         [&name](const char* keyword) { return name == keyword; });
        if (found == std::end(HGMotionKeyword::RSC))
            throw SourceError(render->source(),
                              "\"" + name +
                                  "\" is no render-state class (RSC_CLEAR, "
                                  "RSC_DONOTHING, RSC_ALPHANORM, RSC_ALPHAADD, "
                                  "RSC_ALPHABLACK, RSC_ALPHAWHITE, RSC_ALPHATEST)");
        motion.m_nRSCClass = int32_t(found - begin);
    }
    bool materials = false;
    if (const toml::node* keys = table.Find("keys")) {
        // Keys and a timeline are exclusive; any of the three timeline fields next to "keys" is
        // refused.
        for (const char* timeline : {"length", "track", "fade"})
            if (table.Has(timeline))
                throw SourceError(keys->source(), std::string("a motion has keys or a timeline "
                                                              "(length, track, fade), not both"));
        motion.m_vecKeyFrames = ReadKeys(*keys, poses, context, materials);
    } else if (table.Has("length")) {
        motion.m_vecKeyFrames = ReadTimeline(table, context, materials);
    } else {
        // Neither keys nor a length leaves no way to build key frames.
        throw SourceError(table.Where(), "a motion has keys or a length");
    }
    motion.m_dwEnableMaterialControl = materials ? 1 : 0;
    if (const toml::node* blocks = table.Find("attach"))
        ReadBlocks(*blocks, sets, context, motion.m_vecAttachmentBlocks);
    table.Finish();
    return motion;
}

} // namespace

HGMotionMap ReadMotions(const toml::table& description, const SourceBlockContext& context) {
    const toml::node* poses = description.get("pose");
    if (poses)
        for (const auto& [name, pose] : OrderedEntries(ToTable(*poses))) {
            // The throwaway key frame is filled only to run the frame-name and field checks, then
            // dropped.
            HGKeyFrame checked; // every pose names frames of the model, used or not
            ApplyPose(checked, *pose, poses->as_table(), context);
        }
    const toml::node* setsNode = description.get("attach_set");
    const toml::table* sets = setsNode ? &ToTable(*setsNode) : nullptr;
    if (sets)
        for (const auto& [name, set] : OrderedEntries(*sets)) {
            std::vector<HGAttachmentBlock> checked; // every set is read, used or not
            ReadBlocks(*set, sets, context, checked);
        }
    HGMotionMap motions;
    // Each motion gets the whole motion table so its "like" can reach any other motion, including
    // ones later in the table.
    if (const toml::node* table = description.get("motion"))
        for (const auto& [name, node] : OrderedEntries(ToTable(*table)))
            motions[name] = ReadMotion(*node, *table->as_table(),
                                       poses ? poses->as_table() : nullptr, sets, context);
    return motions;
}
