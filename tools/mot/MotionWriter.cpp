/*
 * Turns a map of motion records into motion file text and writes it to disk. Every motion is first
 * checked by MotionFault, which asks KeyFrameFault about each key frame. Only then are its lines
 * appended through a Writer, which builds the caller's string in place. Any fault clears the text,
 * so a caller gets either the whole file or nothing. WriteMotionFile wraps the formatting, adds
 * the path to any message and writes the bytes unchanged.
 */
#include "tools/mot/MotionWriter.h"

#include "engine/motion/HGMotionFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace K = HGMotionKeyword;

namespace {

class Writer {
public:
    // Holds a reference, so the string must outlive the Writer; every line is appended to it
    // directly.
    explicit Writer(std::string& text) : m_strText(text) {}

    void Line(const std::string& line) { m_strText += line + "\r\n"; }

    // Numbers separated by spaces, each printed so that it reads back to the same float.
    void Numbers(std::string line, std::initializer_list<float> values) {
        for (float value : values) {
            char number[32];
            // Nine significant digits are enough for any float to read back to the same bits.
            std::snprintf(number, sizeof(number), "%.9g", static_cast<double>(value));
            // An empty label gives a line of numbers alone, with no leading space.
            if (!line.empty())
                line += ' ';
            line += number;
        }
        Line(line);
    }

private:
    std::string& m_strText;
};

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool InFrameRange(int32_t value, int32_t lowest) {
    // Both bounds are inclusive; the key-frame length passes 1 as lowest and blend frames pass 0.
    return value >= lowest && value <= HGMotionData::MAX_FRAMES;
}

bool MaterialsEqual(const D3DMATERIAL9& a, const D3DMATERIAL9& b) {
    const auto same = [](const D3DCOLORVALUE& x, const D3DCOLORVALUE& y) {
        // Exact float comparison: any difference at all makes a material block get written.
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    return same(a.Diffuse, b.Diffuse) && same(a.Ambient, b.Ambient) &&
           same(a.Specular, b.Specular) && same(a.Emissive, b.Emissive) && a.Power == b.Power;
}

// Why the key frame cannot be written, or empty.
std::string KeyFrameFault(const HGKeyFrame& key, const HGKeyFrame& standard) {
    if (!InFrameRange(key.m_nKeyFrameLength, 1))
        return "KeyFrameLength " + std::to_string(key.m_nKeyFrameLength) + " out of range";
    for (const auto& [frame, transform] : key.m_mapFrames) {
        const CString& name = frame.GetName();
        // Such a name would split into other words, or read back as the keyword starting the
        // material block or ending the key frame.
        if (name.empty() || name.find_first_of(" \t\r\n\v\f") != std::string::npos ||
            name == K::MATERIAL || name == K::END_KEY_FRAME)
            return "frame name \"" + name + "\" cannot be written";
    }
    const D3DMATERIAL9& m = key.m_Material;
    const D3DMATERIAL9& d = standard.m_Material;
    // Only red, green and blue of these three colours are written, so an alpha other than the
    // default would be lost on reading.
    if (m.Ambient.a != d.Ambient.a || m.Specular.a != d.Specular.a || m.Emissive.a != d.Emissive.a)
        return "a material's ambient, specular or emissive alpha cannot be written";
    return {};
}

// Why the motion cannot be written, or empty.
std::string MotionFault(const CString& name, const HGMotionData& motion) {
    if (HasLineBreak(name))
        return "the name holds a line break";
    if (!InFrameRange(motion.m_nBlendFrames, 0))
        return "blend frames " + std::to_string(motion.m_nBlendFrames) + " out of range";
    // Guards the K::RSC lookup that FormatMotionFile makes with this index.
    if (motion.m_nRSCClass < 0 || motion.m_nRSCClass >= int32_t(std::size(K::RSC)))
        return "unknown render-state class " + std::to_string(motion.m_nRSCClass);
    // A default key frame gives the material the alphas must match.
    const HGKeyFrame standard;
    for (const HGKeyFrame& key : motion.m_vecKeyFrames) {
        const std::string fault = KeyFrameFault(key, standard);
        if (!fault.empty())
            return fault;
    }
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        for (const CString& line : block.m_vecLines)
            if (HasLineBreak(line))
                return "an attachment line holds a line break";
    return {};
}

void WriteKeyFrame(Writer& out, const HGKeyFrame& key, const HGKeyFrame& standard) {
    out.Line(K::KEY_FRAME);
    out.Line(K::KEY_FRAME_LENGTH + std::to_string(key.m_nKeyFrameLength));
    for (const auto& [frame, f] : key.m_mapFrames)
        out.Numbers(frame.GetName(), {f.m_vScale.x, f.m_vScale.y, f.m_vScale.z, f.m_qRotation.x,
                                      f.m_qRotation.y, f.m_qRotation.z, f.m_qRotation.w,
                                      f.m_vTranslation.x, f.m_vTranslation.y, f.m_vTranslation.z});
    const D3DMATERIAL9& m = key.m_Material;
    if (!MaterialsEqual(m, standard.m_Material)) {
        out.Line(K::MATERIAL);
        // Fourteen numbers: diffuse with alpha, ambient, specular and emissive without, then
        // power.
        out.Numbers({}, {m.Diffuse.r, m.Diffuse.g, m.Diffuse.b, m.Diffuse.a, m.Ambient.r,
                         m.Ambient.g, m.Ambient.b, m.Specular.r, m.Specular.g, m.Specular.b,
                         m.Emissive.r, m.Emissive.g, m.Emissive.b, m.Power});
    }
    out.Line(K::END_KEY_FRAME);
}

} // namespace

bool FormatMotionFile(const HGMotionMap& motions, std::string& text, std::string& error) {
    text.clear();
    Writer out(text);
    const HGKeyFrame standard;
    for (const auto& [name, motion] : motions) {
        // Checked just before each motion is written, so earlier motions are already in text when
        // a later one fails, hence the clear below.
        error = MotionFault(name, motion);
        if (!error.empty()) {
            error = "motion \"" + name + "\": " + error;
            text.clear();
            return false;
        }
        out.Line(K::MOTION);
        out.Line(name);
        out.Line(std::to_string(motion.m_nBlendFrames));
        // Both flags are written as bare keywords, present only when nonzero.
        if (motion.m_dwLoop)
            out.Line(K::LOOP);
        if (motion.m_dwEnableMaterialControl)
            out.Line(K::ENABLE_MATERIAL_CONTROL);
        out.Line(K::RSC[motion.m_nRSCClass]);
        for (const HGKeyFrame& key : motion.m_vecKeyFrames)
            WriteKeyFrame(out, key, standard);
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
            out.Line(K::ATTACHMENT);
            for (size_t i = 0; i < block.m_vecLines.size(); ++i) {
                char label[24];
                // Indices of at least two digits, with a "$" after: 7 gives "07$", 123 gives
                // "123$".
                std::snprintf(label, sizeof(label), "%02zu$", i);
                out.Line(label + block.m_vecLines[i]);
            }
            out.Line(K::END_ATTACHMENT);
        }
        out.Line(K::END_MOTION);
    }
    return true;
}

bool WriteMotionFile(const std::filesystem::path& path, const HGMotionMap& motions,
                     std::string& error) {
    std::string text;
    if (!FormatMotionFile(motions, text, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    // Binary mode keeps the CR LF line ends exactly as formatted; trunc replaces any earlier file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Also catches a file that could not be opened, since flushing a stream that failed to open
    // fails.
    if (!file.flush()) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}
