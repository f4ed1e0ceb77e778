#include "tools/gen/GenBlocks.h"

#include "engine/attachment/AttachmentKinds.h"

#include <cstdio>

namespace {

std::string Number(float value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1234567 gives
    // "1.23457e+06".
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

// Three numbers separated by single spaces, e.g. "1 0 -2.5".
std::string Triple(const D3DVECTOR& v) {
    return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
}

// On is always "1"; off is whatever the caller passes, "0" for some lines and empty for others.
std::string Flag(bool on, const char* off) {
    return on ? "1" : off;
}

class Block {
public:
    Block(AttachmentKind kind, const GenBlockHead& head) {
        Set(0, GetAttachmentKind(kind).name);
        Set(1, head.timing);
        Set(2, head.instance);
        Set(3, head.lifetime);
        Set(4, "");
    }

    Block& Set(size_t line, const std::string& text) {
        if (m_Block.m_vecLines.size() <= line)
            m_Block.m_vecLines.resize(line + 1);
        m_Block.m_vecLines[line] = text;
        return *this;
    }

    Block& Place(const GenPlacement& place) {
        return Set(5, place.frame)
            .Set(6, Number(place.weight))
            .Set(7, Triple(place.scale))
            .Set(8, Triple(place.rotation))
            .Set(9, Triple(place.translation));
    }

    Block& Draw(const GenDrawing& drawing) {
        return Set(10, drawing.priority).Set(11, drawing.excludedCameras);
    }

    HGAttachmentBlock Done() const { return m_Block; }

private:
    HGAttachmentBlock m_Block;
};

} // namespace

HGAttachmentBlock GenMeshBlock(const GenBlockHead& head, const GenPlacement& place,
                               const GenDrawing& drawing, const std::string& model,
                               const std::string& motion) {
    return Block(AttachmentKind::Mesh, head)
        .Place(place)
        .Draw(drawing)
        .Set(12, model)
        .Set(13, motion)
        .Done();
}

HGAttachmentBlock GenMessageBlock(const GenBlockHead& head, const std::string& message,
                                  const std::string& argument) {
    return Block(AttachmentKind::Message, head).Set(5, message).Set(6, argument).Done();
}

HGAttachmentBlock GenSphereBlock(const GenBlockHead& head, const GenPlacement& place,
                                 const GenSphere& sphere) {
    return Block(AttachmentKind::BoundingSphere, head)
        .Place(place)
        .Set(10, sphere.kind)
        .Set(11, sphere.heights)
        .Set(12, sphere.type)
        .Set(13, std::to_string(sphere.valueA))
        .Set(14, std::to_string(sphere.valueB))
        .Set(15, sphere.effect)
        .Set(16, Flag(sphere.flag, "0"))
        .Set(17, sphere.message1)
        .Set(18, sphere.argument1)
        .Set(19, sphere.message2)
        .Set(20, sphere.argument2)
        .Done();
}

HGAttachmentBlock GenSpriteBlock(const GenBlockHead& head, const GenPlacement& place,
                                 const GenDrawing& drawing, const GenCellLook& look) {
    return Block(AttachmentKind::Sprite, head)
        .Place(place)
        .Draw(drawing)
        .Set(12, look.texture)
        .Set(13, std::to_string(look.cell))
        .Set(14, look.horizontal)
        .Set(15, look.vertical)
        .Set(16, Flag(look.flip, ""))
        .Done();
}

HGAttachmentBlock GenBillBoardBlock(const GenBlockHead& head, const GenPlacement& place,
                                    const GenDrawing& drawing, const GenCellLook& look,
                                    bool faceCamera) {
    return Block(AttachmentKind::BillBoard, head)
        .Place(place)
        .Draw(drawing)
        .Set(12, look.texture)
        .Set(13, std::to_string(look.cell))
        .Set(14, Flag(faceCamera, ""))
        .Set(15, look.horizontal)
        .Set(16, look.vertical)
        .Set(17, Flag(look.flip, ""))
        .Done();
}

HGAttachmentBlock GenCameraControllerBlock(const GenBlockHead& head, const GenPlacement& place) {
    return Block(AttachmentKind::CameraController, head).Place(place).Done();
}

HGAttachmentBlock GenSoundBlock(const GenBlockHead& head, const std::string& wave, bool loop) {
    // Loop is written "1" or "0".
    return Block(AttachmentKind::Sound, head).Set(5, wave).Set(6, Flag(loop, "0")).Done();
}

HGAttachmentBlock GenPropertySetBlock(const GenBlockHead& head, const GenPropertySet& set) {
    return Block(AttachmentKind::PropertySet, head)
        .Set(5, set.height)
        .Set(6, set.gravity)
        .Set(7, set.speed)
        .Set(8, set.follow)
        .Set(9, Flag(set.refollow, ""))
        .Done();
}

HGAttachmentBlock GenPosNoteBlock(const GenBlockHead& head, const GenPlacement& place) {
    return Block(AttachmentKind::PosNote, head).Place(place).Done();
}

HGAttachmentBlock GenNumberBlock(const GenBlockHead& head, const GenPlacement& place,
                                 const GenDrawing& drawing, const GenNumberLook& look) {
    return Block(AttachmentKind::Number, head)
        .Place(place)
        .Draw(drawing)
        .Set(12, look.texture)
        .Set(13, std::to_string(look.firstCell))
        .Set(14, std::to_string(look.spacing))
        .Set(15, look.horizontal)
        .Set(16, look.vertical)
        .Done();
}

HGAttachmentBlock GenShadowBlock(const GenBlockHead& head, const GenPlacement& place) {
    // A shadow, like a position note or a camera controller, carries only the head and the
    // placement.
    return Block(AttachmentKind::Shadow, head).Place(place).Done();
}

HGAttachmentBlock GenLightBlock(const GenBlockHead& head, const GenPlacement& place,
                                const GenLight& light) {
    return Block(AttachmentKind::Light, head)
        .Place(place)
        .Set(10, light.type)
        .Set(11, Triple(light.diffuse))
        .Set(12, Triple(light.specular))
        .Set(13, Triple(light.ambient))
        .Set(14, Number(light.range))
        .Set(15, Number(light.falloff))
        .Set(16, Number(light.attenuation0))
        .Set(17, Number(light.attenuation1))
        .Set(18, Number(light.attenuation2))
        .Set(19, Number(light.theta))
        .Set(20, Number(light.phi))
        .Set(21, Flag(light.flag, "0"))
        .Done();
}

HGAttachmentBlock GenClipperBlock(const GenBlockHead& head, const GenPlacement& place,
                                  const GenClipperLook& look) {
    return Block(AttachmentKind::Clipper, head)
        .Place(place)
        .Set(10, look.mask.texture)
        .Set(11, std::to_string(look.mask.cell))
        .Set(12, look.mask.horizontal)
        .Set(13, look.mask.vertical)
        .Set(14, Flag(look.mask.flip, ""))
        .Set(15, "")
        .Set(16, look.lowPriority)
        .Set(17, look.highPriority)
        .Set(18, Flag(look.pointFiltered, ""))
        .Done();
}

HGAttachmentBlock GenSunBlock(const GenBlockHead& head, float pitch, float yaw, float intensity) {
    return Block(AttachmentKind::Sun, head)
        .Set(5, Number(pitch))
        .Set(6, Number(yaw))
        .Set(7, Number(intensity))
        .Done();
}
