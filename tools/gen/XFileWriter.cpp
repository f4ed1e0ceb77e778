/*
 * Checks a frame tree and writes it as .x text in separate passes. CombineFrames first maps every
 * frame name to its rest transform combined up to the root; Checker walks the tree depth-first and
 * stops at the first fault; only then does Writer emit the text, relying on Checker for bone
 * frames that exist and invert and for vertex indices in range. Both classes hold the combined map
 * by reference, so it must outlive them.
 */
#include "tools/gen/XFileWriter.h"

#include "engine/motion/HGNameKey.h"
#include "tools/gen/GenMath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace {

bool IsIdentifier(const std::string& name) {
    // Non-empty, not starting with a digit, and only letters, digits and underscores: Arm_L
    // passes, 2nd and left-arm do not.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// Six decimals; what rounds to zero is written as zero, without a sign.
std::string Number(float value) {
    char text[32];
    // %.6f would print -3e-7 as -0.000000, so anything below half the last printed digit is
    // written as exactly 0.
    std::snprintf(text, sizeof(text), "%.6f",
                  std::fabs(value) < 5e-7f ? 0.0 : static_cast<double>(value));
    return text;
}

// The rest transform of every frame combined up to the root, by frame name.
void CombineFrames(const GenFrame& frame, const D3DXMATRIX& parent,
                   std::map<std::string, D3DXMATRIX>& combined) {
    // With D3DX's row vectors the frame's own transform applies first and the parent's after, so a
    // vertex passes through its frame, then each ancestor up to the root.
    const D3DXMATRIX own = frame.transform * parent;
    // emplace keeps the first matrix when a name repeats.
    combined.emplace(frame.name, own);
    for (const GenFrame& child : frame.children)
        CombineFrames(child, own, combined);
}

class Checker {
public:
    explicit Checker(const std::map<std::string, D3DXMATRIX>& frames) : m_Frames(frames) {}

    std::string Frames(const GenFrame& frame) {
        if (!IsIdentifier(frame.name))
            return "frame name \"" + frame.name + "\" is no identifier";
        // The map lives for the whole walk and keeps the first name for each hash, so the fault
        // can name both frames.
        const auto [at, added] = m_Hashes.emplace(HGNameKey::Hash(frame.name), frame.name);
        if (!added)
            return "frames \"" + at->second + "\" and \"" + frame.name +
                   "\" have the same name hash";
        for (const GenMesh& mesh : frame.meshes) {
            const std::string fault = Mesh(mesh);
            if (!fault.empty())
                return "mesh \"" + mesh.name + "\" of frame \"" + frame.name + "\": " + fault;
        }
        for (const GenFrame& child : frame.children) {
            const std::string fault = Frames(child);
            if (!fault.empty())
                return fault;
        }
        return {};
    }

private:
    std::string Mesh(const GenMesh& mesh) const {
        // An unnamed mesh passes and is written as an anonymous Mesh.
        if (!mesh.name.empty() && !IsIdentifier(mesh.name))
            return "the name is no identifier";
        if (mesh.vertices.empty() || mesh.faces.empty())
            return "no vertices or no faces";
        for (const GenVertex& v : mesh.vertices)
            if (std::fabs(D3DXVec3Length(&v.normal) - 1) > 1e-3f)
                return "a normal is not unit length";
        for (size_t i = 0; i < mesh.faces.size(); ++i) {
            const std::string fault = Face(mesh, mesh.faces[i]);
            if (!fault.empty())
                return "face " + std::to_string(i) + ": " + fault;
        }
        for (const GenMaterial& material : mesh.materials)
            for (char c : material.texture)
                if (c == '"' || std::iscntrl(static_cast<unsigned char>(c)))
                    return "texture name \"" + material.texture + "\" cannot be written";
        return mesh.bones.empty() ? std::string() : Skin(mesh);
    }

    static std::string Face(const GenMesh& mesh, const GenFace& face) {
        const size_t count = mesh.vertices.size();
        if (face.a >= count || face.b >= count || face.c >= count)
            return "vertex index out of range";
        // With no materials only index 0 passes, and no material list is written for such a mesh.
        if (face.material >= std::max<size_t>(mesh.materials.size(), 1))
            return "material index out of range";
        const GenVertex &a = mesh.vertices[face.a], &b = mesh.vertices[face.b],
                        &c = mesh.vertices[face.c];
        const D3DXVECTOR3 ab = b.position - a.position, ac = c.position - a.position;
        D3DXVECTOR3 turn;
        D3DXVec3Cross(&turn, &ab, &ac);
        // The cross product's length is twice the triangle's area; below 1e-7 the corners count as
        // lying on a line or a point.
        if (D3DXVec3Length(&turn) < 1e-7f)
            return "degenerate";
        const D3DXVECTOR3 normal = a.normal + b.normal + c.normal;
        // The corners' order must turn toward their summed normals: a (0,0,0), b (0,1,0), c
        // (1,0,0) give a cross product of (0,0,-1), which passes for normals along -z and fails
        // for +z.
        if (D3DXVec3Dot(&turn, &normal) <= 0)
            return "corners run counter-clockwise";
        return {};
    }

    std::string Skin(const GenMesh& mesh) const {
        // A vertex no bone names sums to 0 and fails, so every vertex of a skinned mesh needs
        // weights.
        std::vector<float> sums(mesh.vertices.size(), 0.0f);
        std::set<std::string> seen;
        for (const GenBoneWeights& bone : mesh.bones) {
            const std::string which = "bone \"" + bone.frame + "\"";
            const auto frame = m_Frames.find(bone.frame);
            if (frame == m_Frames.end())
                return which + " names no frame";
            D3DXMATRIX offset;
            // This inverse is the offset matrix Writer writes; testing it here lets Writer ignore
            // the result of its own inversion.
            if (!D3DXMatrixInverse(&offset, nullptr, &frame->second))
                return which + ": the rest transform of its frame cannot be inverted";
            if (!seen.insert(bone.frame).second)
                return which + " is listed twice";
            if (bone.vertices.empty() || bone.vertices.size() != bone.weights.size())
                return which + " weights no vertex or has a weight count unlike its vertices";
            for (size_t i = 0; i < bone.vertices.size(); ++i) {
                if (bone.vertices[i] >= sums.size())
                    return which + ": vertex index out of range";
                sums[bone.vertices[i]] += bone.weights[i];
            }
        }
        for (size_t i = 0; i < sums.size(); ++i)
            if (std::fabs(sums[i] - 1) > 1e-3f)
                return "the weights of vertex " + std::to_string(i) + " sum to " + Number(sums[i]);
        return {};
    }

    const std::map<std::string, D3DXMATRIX>& m_Frames;
    std::map<int32_t, std::string> m_Hashes;
};

class Writer {
public:
    Writer(std::string& text, const std::map<std::string, D3DXMATRIX>& frames)
        : m_strText(text), m_Frames(frames) {}

    void Frame(const GenFrame& frame, int depth) {
        Line(depth, "Frame " + frame.name + " {");
        Line(depth + 1, "FrameTransformMatrix {");
        Line(depth + 2, Matrix(frame.transform) + ";;");
        Line(depth + 1, "}");
        for (const GenMesh& mesh : frame.meshes)
            Mesh(mesh, depth + 1);
        for (const GenFrame& child : frame.children)
            Frame(child, depth + 1);
        Line(depth, "}");
    }

private:
    void Line(int depth, const std::string& line) {
        // Two spaces per level of nesting, and CR LF after every line.
        m_strText.append(size_t(depth) * 2, ' ');
        m_strText += line + "\r\n";
    }

    // count items, each ended by ",", the last by ";".
    template <class Item>
    void List(int depth, size_t count, Item item) {
        // The count line comes first; for 3 items the lines then end ",", "," and ";", and for 0
        // only "0;" is written.
        Line(depth, std::to_string(count) + ";");
        for (size_t i = 0; i < count; ++i)
            Line(depth, item(i) + (i + 1 < count ? "," : ";"));
    }

    static std::string Vector(const D3DVECTOR& v) {
        // Each component ends in a semicolon, so a list item reads x;y;z; before its separator.
        return Number(v.x) + ";" + Number(v.y) + ";" + Number(v.z) + ";";
    }
    static std::string Colour(const D3DCOLORVALUE& c) {
        return Number(c.r) + ";" + Number(c.g) + ";" + Number(c.b) + ";";
    }
    static std::string Matrix(const D3DMATRIX& m) {
        std::string text;
        for (int i = 0; i < 16; ++i)
            text += (i ? "," : "") + Number(m.m[i / 4][i % 4]);
        return text;
    }

    void Mesh(const GenMesh& mesh, int depth) {
        const auto faceList = [&](int at) {
            List(at, mesh.faces.size(), [&](size_t i) {
                const GenFace& f = mesh.faces[i];
                return "3;" + std::to_string(f.a) + "," + std::to_string(f.b) + "," +
                       std::to_string(f.c) + ";";
            });
        };
        Line(depth, mesh.name.empty() ? "Mesh {" : "Mesh " + mesh.name + " {");
        List(depth + 1, mesh.vertices.size(),
             [&](size_t i) { return Vector(mesh.vertices[i].position); });
        faceList(depth + 1);

        Line(depth + 1, "MeshNormals {");
        List(depth + 2, mesh.vertices.size(),
             [&](size_t i) { return Vector(mesh.vertices[i].normal); });
        // Normals are stored per vertex in the same order as positions, so the normals' faces
        // repeat the mesh's faces.
        faceList(depth + 2);
        Line(depth + 1, "}");

        Line(depth + 1, "MeshTextureCoords {");
        List(depth + 2, mesh.vertices.size(), [&](size_t i) {
            return Number(mesh.vertices[i].u) + ";" + Number(mesh.vertices[i].v) + ";";
        });
        Line(depth + 1, "}");

        if (!mesh.materials.empty())
            Materials(mesh, depth + 1);
        if (!mesh.bones.empty())
            Skin(mesh, depth + 1);
        Line(depth, "}");
    }

    void Materials(const GenMesh& mesh, int depth) {
        Line(depth, "MeshMaterialList {");
        // The material count, then one material index per face, in face order.
        Line(depth + 1, std::to_string(mesh.materials.size()) + ";");
        List(depth + 1, mesh.faces.size(),
             [&](size_t i) { return std::to_string(mesh.faces[i].material); });
        for (const GenMaterial& material : mesh.materials) {
            Line(depth + 1, "Material {");
            // Colour writes red, green and blue; alpha follows, giving the four diffuse values.
            Line(depth + 2, Colour(material.diffuse) + Number(material.diffuse.a) + ";;");
            Line(depth + 2, Number(material.power) + ";");
            Line(depth + 2, Colour(material.specular) + ";");
            Line(depth + 2, Colour(material.emissive) + ";");
            if (!material.texture.empty()) {
                Line(depth + 2, "TextureFilename {");
                Line(depth + 3, "\"" + material.texture + "\";");
                Line(depth + 2, "}");
            }
            Line(depth + 1, "}");
        }
        Line(depth, "}");
    }

    void Skin(const GenMesh& mesh, int depth) {
        // Influences per vertex and per face, for the header.
        std::vector<std::set<size_t>> influences(mesh.vertices.size());
        for (size_t b = 0; b < mesh.bones.size(); ++b)
            for (uint32_t v : mesh.bones[b].vertices)
                influences[v].insert(b);
        size_t perVertex = 0, perFace = 0;
        for (const auto& bones : influences)
            perVertex = std::max(perVertex, bones.size());
        for (const GenFace& f : mesh.faces) {
            std::set<size_t> bones = influences[f.a];
            bones.insert(influences[f.b].begin(), influences[f.b].end());
            bones.insert(influences[f.c].begin(), influences[f.c].end());
            // A face counts the distinct bones of its three corners: corners with {0}, {0,1} and
            // {2} give 3.
            perFace = std::max(perFace, bones.size());
        }
        Line(depth, "XSkinMeshHeader {");
        // The most bones on one vertex, then on one face, then the number of bones.
        Line(depth + 1, std::to_string(perVertex) + ";");
        Line(depth + 1, std::to_string(perFace) + ";");
        Line(depth + 1, std::to_string(mesh.bones.size()) + ";");
        Line(depth, "}");

        for (const GenBoneWeights& bone : mesh.bones) {
            D3DXMATRIX offset;
            // Once Checker has passed, at finds every bone's frame and the inversion succeeds.
            D3DXMatrixInverse(&offset, nullptr, &m_Frames.at(bone.frame));
            Line(depth, "SkinWeights {");
            Line(depth + 1, "\"" + bone.frame + "\";");
            Line(depth + 1, std::to_string(bone.vertices.size()) + ";");
            // Indices and weights are two separate lists of equal length, each ended by a
            // semicolon.
            for (size_t i = 0; i < bone.vertices.size(); ++i)
                Line(depth + 1,
                     std::to_string(bone.vertices[i]) + (i + 1 < bone.vertices.size() ? "," : ";"));
            for (size_t i = 0; i < bone.weights.size(); ++i)
                Line(depth + 1,
                     Number(bone.weights[i]) + (i + 1 < bone.weights.size() ? "," : ";"));
            Line(depth + 1, Matrix(offset) + ";;");
            Line(depth, "}");
        }
    }

    std::string& m_strText;
    const std::map<std::string, D3DXMATRIX>& m_Frames;
};

} // namespace

bool FormatXFile(const GenFrame& root, std::string& text, std::string& error) {
    // Cleared first so a failed check leaves no text.
    text.clear();
    std::map<std::string, D3DXMATRIX> frames;
    CombineFrames(root, GenIdentity(), frames);
    // The temporary Checker lives only for this statement, and frames outlives it.
    error = Checker(frames).Frames(root);
    if (!error.empty())
        return false;
    text = "xof 0303txt 0032\r\n";
    Writer(text, frames).Frame(root, 0);
    return true;
}
