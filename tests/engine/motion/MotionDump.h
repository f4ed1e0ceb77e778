// Motion records as text, every field and every float exactly, so that tests compare whole
// records and show readable differences.
#pragma once

#include "engine/motion/HGMotionData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Prints strings of the class library as strings, not as lists of characters.
inline void PrintTo(const CString& text, std::ostream* out) {
    *out << testing::PrintToString(static_cast<const std::string&>(text));
}

// Prints each value with "%a" (hexadecimal mantissa, binary exponent) behind one space, so two
// floats that differ only in their last bit print differently, which "%f" would hide; an empty
// list gives an empty string.
inline std::string DumpFloats(std::initializer_list<float> values) {
    std::string text;
    for (float value : values) {
        char number[32];
        // The float is widened to double, since printf reads a double; every float converts to
        // double exactly, so no digits are lost.
        std::snprintf(number, sizeof(number), " %a", static_cast<double>(value));
        text += number;
    }
    return text;
}

// Seventeen numbers in a fixed order: diffuse, ambient, specular and emissive as r g b a each,
// then Power.
inline std::string DumpMaterial(const D3DMATERIAL9& m) {
    return DumpFloats({m.Diffuse.r, m.Diffuse.g, m.Diffuse.b, m.Diffuse.a, m.Ambient.r, m.Ambient.g,
                       m.Ambient.b, m.Ambient.a, m.Specular.r, m.Specular.g, m.Specular.b,
                       m.Specular.a, m.Emissive.r, m.Emissive.g, m.Emissive.b, m.Emissive.a,
                       m.Power});
}

// One line for the length, one per map entry (name, hash, scale xyz, rotation xyzw, translation
// xyz), then the material; as strings are compared, both records must hold the same frames in the
// same map order.
inline std::string DumpKeyFrame(const HGKeyFrame& key) {
    std::string text = "  KeyFrame " + std::to_string(key.m_nKeyFrameLength) + "\n";
    for (const auto& [frame, f] : key.m_mapFrames)
        text += "    " + frame.GetName() + " " + std::to_string(frame.GetHash()) +
                DumpFloats({f.m_vScale.x, f.m_vScale.y, f.m_vScale.z, f.m_qRotation.x,
                            f.m_qRotation.y, f.m_qRotation.z, f.m_qRotation.w, f.m_vTranslation.x,
                            f.m_vTranslation.y, f.m_vTranslation.z}) +
                "\n";
    return text + "    material" + DumpMaterial(key.m_Material) + "\n";
}

// Quotes the name so an empty one still shows, and puts brackets round each attachment line so
// empty lines and leading or trailing spaces stay visible in a failed comparison.
inline std::string DumpMotions(const HGMotionMap& motions) {
    std::string text;
    for (const auto& [name, motion] : motions) {
        text += "Motion \"" + name + "\" blend " + std::to_string(motion.m_nBlendFrames) +
                " loop " + std::to_string(motion.m_dwLoop) + " material " +
                std::to_string(motion.m_dwEnableMaterialControl) + " rsc " +
                std::to_string(motion.m_nRSCClass) + "\n";
        for (const HGKeyFrame& key : motion.m_vecKeyFrames)
            text += DumpKeyFrame(key);
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
            text += "  Attachment\n";
            for (const CString& line : block.m_vecLines)
                text += "    [" + line + "]\n";
        }
    }
    return text;
}
