/*
 * Measures how far the fight's camera can stand from the centre, then tests every stage's building
 * at 360 points on a circle of that radius. The fighters' motions give the reach; the building's
 * triangles, and those of models placed by its ambience motion's mesh attachments, are gathered
 * into world space; each point is checked for a triangle crossing the view to the centre and for a
 * floor below. Run must set the reach and heights before any stage is checked. Each stage gets at
 * most one report per kind, with a count and the first side.
 */
#include "tools/check/StageReach.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "engine/attachment/HGFrameAttachment.h"
#include "fighter/CFighter.h"
#include "fighter/Roster.h"
#include "scene/stage/FightCamera.h"
#include "stage/StageScenery.h"
#include "tools/check/FighterReach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <strings.h>

namespace {

constexpr char kAmbience[] = "MOT_CREATEAMBIENCE";
// Models placed by models placed by the building's ambience, and so on, to this depth.
constexpr int kDepth = 4;
// The sides of the circle tried.
constexpr int kSides = 360;
// How far below the floor the camera looks for the floor under it.
constexpr float kBelowFloor = 1.0f;

// One triangle in the building's space, kept with the model it came from so a report can name that
// model.
struct Surface {
    std::string model;
    ShapeTriangle triangle;
};

// Compares whole paths without regard to case, so "DAT\X.X" matches "dat\x.x".
bool HasFile(const std::vector<std::string>& files, const std::string& path) {
    return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
        return strcasecmp(file.c_str(), path.c_str()) == 0;
    });
}

// Formats a point on the circle with two decimals, e.g. x = 0 and z = 12.5 give "(0.00, 12.50)".
std::string Place(float x, float z) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", double(x), double(z));
    return text;
}

class StageReachChecker {
public:
    StageReachChecker(const StageCheckLookups& lookups, std::vector<std::string>& problems)
        : m_Lookups(lookups), m_Problems(problems) {}

    // A fighter is measured only when its model is in the file list and its motions read.
    void Run(const std::vector<std::string>& files) {
        std::vector<const HGMotionMap*> fighters;
        for (int id = 0; id < FIGHTER_COUNT; ++id)
            if (HasFile(files, GetFighterModelPath(id)))
                if (const HGMotionMap* motions = m_Lookups.motions(GetFighterModelPath(id)))
                    fighters.push_back(motions);
        const FighterReach own = MeasureFighterReach(fighters);
        // The separation passed is the tether plus one frame of the fastest move.
        m_fReach =
            FightCamera::Reach(CFighter::TETHER_DISTANCE + own.fastest, own.highest, own.fastest);
        // The eye and the point looked at both range from the centre's height up to that height
        // plus the highest point reached.
        m_fLow = FightCamera::CENTRE_HEIGHT;
        m_fHigh = FightCamera::CENTRE_HEIGHT + own.highest;
        for (int id = 0; id < STAGE_COUNT; ++id)
            CheckStage(GetStageScenery(StageId(id)));
    }

private:
    void CheckStage(const StageScenery& stage) {
        const std::string building = stage.BuildingFile();
        std::vector<Surface> surfaces;
        D3DXMATRIX identity;
        // The building starts at depth 0 with no transform, since it follows the centre and the
        // circle is round its origin.
        Gather(building, kAmbience, *D3DXMatrixIdentity(&identity), 0, surfaces);
        int blockedSides = 0, floorlessSides = 0;
        std::string blocked, floorless;
        for (int side = 0; side < kSides; ++side) {
            // Side 0 gives angle 0, so with a reach of 10 the camera stands at x = 0, z = 10; side
            // 90 gives x = 10, z = 0.
            const float angle = 2 * D3DX_PI * float(side) / float(kSides);
            const float x = m_fReach * std::sin(angle), z = m_fReach * std::cos(angle);
            if (const Surface* between = Between(surfaces, x, z)) {
                // The post-increment keeps only the first blocked side's text, while every blocked
                // side is still counted.
                if (blockedSides++ == 0)
                    blocked = between->model + " from " + Place(x, z);
            }
            // Short-circuiting means the floorless count only grows when no floor is found.
            if (!OverFloor(surfaces, stage, x, z) && floorlessSides++ == 0)
                floorless = Place(x, z);
        }
        const std::string camera = "the fight's camera, " + Reach() + " units from the centre, ";
        if (blockedSides)
            Problem(building, camera + "has the scenery between it and the fight from " +
                                  std::to_string(blockedSides) + " of " + std::to_string(kSides) +
                                  " sides, first " + blocked);
        if (floorlessSides)
            Problem(building, camera + "stands over no floor from " +
                                  std::to_string(floorlessSides) + " of " + std::to_string(kSides) +
                                  " sides, first at " + floorless);
    }

    // The surfaces of the model where the matrix puts it, and of the models the motion places
    // on it.
    void Gather(const std::string& model, const std::string& motion, const D3DXMATRIX& world,
                int depth, std::vector<Surface>& surfaces) {
        // An unreadable model adds no surfaces; the lookup reports it.
        const ModelShape* shape = m_Lookups.shape(model);
        if (!shape)
            return;
        for (const ShapeTriangle& local : shape->triangles) {
            Surface surface{model, {}};
            for (size_t corner = 0; corner < 3; ++corner)
                D3DXVec3TransformCoord(&surface.triangle[corner], &local[corner], &world);
            surfaces.push_back(surface);
        }
        // An empty motion name means the model plays nothing, so it adds only its own triangles.
        const HGMotionMap* motions = motion.empty() ? nullptr : m_Lookups.motions(model);
        const auto played = motions ? motions->find(motion) : HGMotionMap::const_iterator();
        // Models at depth 4 still add their triangles but place nothing further.
        if (!motions || played == motions->end() || depth >= kDepth)
            return;
        const CString& mesh = GetAttachmentKind(AttachmentKind::Mesh).name;
        for (const HGAttachmentBlock& block : played->second.m_vecAttachmentBlocks) {
            if (block.GetLine(AttachmentLine::Kind) != mesh)
                continue;
            // When the model has the frame named in the attachment, the child sits on that frame;
            // otherwise it sits directly on the model.
            const auto frame = shape->frames.find(block.GetLine(FrameLine::Frame));
            D3DXMATRIX on = world;
            if (frame != shape->frames.end())
                on = frame->second * world;
            // Row-vector order: the attachment's own matrix, then the frame's, then the parent's
            // world.
            Gather(block.GetLine(MeshLine::Model), block.GetLine(MeshLine::Motion),
                   HGFrameAttachment::LocalMatrix(block) * on, depth + 1, surfaces);
        }
    }

    // A surface between the camera standing at (x, z) and the centre, at any of their heights;
    // NULL when there is none.
    const Surface* Between(const std::vector<Surface>& surfaces, float x, float z) const {
        // Four segments per surface (low or high eye to low or high centre); the first surface
        // met, in gathering order, is returned.
        for (const Surface& surface : surfaces)
            for (float eye : {m_fLow, m_fHigh})
                for (float centre : {m_fLow, m_fHigh})
                    if (SegmentMeets({x, eye, z}, {0, centre, 0}, surface.triangle))
                        return &surface;
        return nullptr;
    }

    bool OverFloor(const std::vector<Surface>& surfaces, const StageScenery& stage, float x,
                   float z) const {
        // The ground is a rectangle round the origin: with width 40 and depth 30, (15, 10) is over
        // it and (25, 0) is not.
        if (std::fabs(x) <= stage.width / 2 && std::fabs(z) <= stage.depth / 2)
            return true;
        return std::any_of(surfaces.begin(), surfaces.end(), [&](const Surface& surface) {
            // A vertical segment from the centre's low height down to kBelowFloor under the floor;
            // any triangle it crosses counts as floor.
            return SegmentMeets({x, m_fLow, z}, {x, -kBelowFloor, z}, surface.triangle);
        });
    }

    std::string Reach() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", double(m_fReach));
        return text;
    }

    void Problem(const std::string& where, const std::string& what) {
        m_Problems.push_back(where + ": " + what);
    }

    // Held by reference, so the checker must not outlive the lookups or the problem list.
    const StageCheckLookups& m_Lookups;
    std::vector<std::string>& m_Problems;
    // Set by Run before CheckStage reads them.
    float m_fReach = 0, m_fLow = 0, m_fHigh = 0;
};

} // namespace

void CheckStageReach(const std::vector<std::string>& files, const StageCheckLookups& lookups,
                     std::vector<std::string>& problems) {
    StageReachChecker(lookups, problems).Run(files);
}
