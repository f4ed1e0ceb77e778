// Reading a text .x file happens in two passes: the text is parsed into a tree of generic data
// objects (type, name, values, child objects and references), then the objects the game needs
// are read from that tree by their templates' layouts, resolving references by name.
#include "platform/d3dx9/XFileReader.h"

#include "platform/d3dx9/XFileTokenizer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

// Deeper nesting than this is refused, so that a malformed file cannot exhaust the stack.
constexpr int kMaxDepth = 128;

std::string AtLine(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}

struct XValue {
    double number = 0;
    std::string_view text;
    bool isString = false;
    int line = 0;
};

struct XNode {
    std::string_view type; // empty for a reference
    std::string_view name; // the named object for a reference
    int line = 0;
    std::vector<XValue> values;
    std::vector<size_t> children;
};

// Pass one: the tree of data objects.
class XParser {
public:
    XParser(std::string_view text, int firstLine, std::string& error)
        : m_tokens(text, firstLine), m_error(error) {}

    bool Parse() {
        for (;;) {
            XToken token;
            if (!Next(token)) {
                return false;
            }
            if (token.kind == XTokenKind::End) {
                return true;
            }
            if (token.kind != XTokenKind::Name) {
                return Fail(token.line, "expected a template or a data object");
            }
            if (token.text == "template") {
                if (!SkipTemplate()) {
                    return false;
                }
                continue;
            }
            size_t index;
            if (!ParseObject(token, 0, index)) {
                return false;
            }
            m_top.push_back(index);
        }
    }

    const std::vector<XNode>& Nodes() const { return m_nodes; }
    const std::vector<size_t>& Top() const { return m_top; }
    size_t ValueCount() const { return m_valueCount; }

    // The first object defined with this name.
    const size_t* Find(std::string_view name) const {
        const auto it = m_named.find(name);
        return it == m_named.end() ? nullptr : &it->second;
    }

private:
    bool Next(XToken& token) { return m_tokens.Next(token, m_error); }

    bool Fail(int line, const std::string& message) {
        m_error = AtLine(line, message);
        return false;
    }

    bool SkipTemplate() {
        XToken token;
        if (!Next(token)) {
            return false;
        }
        if (token.kind != XTokenKind::Name) {
            return Fail(token.line, "expected a template name");
        }
        if (!Next(token)) {
            return false;
        }
        if (token.kind != XTokenKind::OpenBrace) {
            return Fail(token.line, "expected '{' after the template name");
        }
        const int opened = token.line;
        for (int depth = 1; depth > 0;) {
            if (!Next(token)) {
                return false;
            }
            if (token.kind == XTokenKind::End) {
                return Fail(opened, "template is not closed");
            }
            depth += (token.kind == XTokenKind::OpenBrace) - (token.kind == XTokenKind::CloseBrace);
        }
        return true;
    }

    // The type token has been read; reads "[name] { body }".
    bool ParseObject(const XToken& typeToken, int depth, size_t& index) {
        if (depth >= kMaxDepth) {
            return Fail(typeToken.line, "objects are nested too deeply");
        }
        XNode node;
        node.type = typeToken.text;
        node.line = typeToken.line;
        XToken token;
        if (!Next(token)) {
            return false;
        }
        if (token.kind == XTokenKind::Name) {
            node.name = token.text;
            if (!Next(token)) {
                return false;
            }
        }
        if (token.kind != XTokenKind::OpenBrace) {
            return Fail(token.line, "expected '{' after " + std::string(node.type));
        }
        index = m_nodes.size();
        m_nodes.push_back(node);
        if (!node.name.empty()) {
            m_named.emplace(node.name, index);
        }
        for (;;) {
            if (!Next(token)) {
                return false;
            }
            switch (token.kind) {
            case XTokenKind::Number:
            case XTokenKind::String:
                m_nodes[index].values.push_back(
                    {token.number, token.text, token.kind == XTokenKind::String, token.line});
                ++m_valueCount;
                break;
            case XTokenKind::Separator:
            case XTokenKind::Guid:
                break;
            case XTokenKind::Name: {
                size_t child;
                if (!ParseObject(token, depth + 1, child)) {
                    return false;
                }
                m_nodes[index].children.push_back(child);
                break;
            }
            case XTokenKind::OpenBrace: {
                size_t reference;
                if (!ParseReference(token.line, reference)) {
                    return false;
                }
                m_nodes[index].children.push_back(reference);
                break;
            }
            case XTokenKind::CloseBrace:
                return true;
            case XTokenKind::Bracket:
                return Fail(token.line, "unexpected '" + std::string(token.text) + "'");
            case XTokenKind::End:
                return Fail(node.line, std::string(node.type) + " is not closed");
            }
        }
    }

    // The '{' has been read; reads "name [GUID] }" or "GUID }".
    bool ParseReference(int line, size_t& index) {
        XNode node;
        node.line = line;
        XToken token;
        if (!Next(token)) {
            return false;
        }
        if (token.kind != XTokenKind::Name && token.kind != XTokenKind::Guid) {
            return Fail(token.line, "expected a name in a reference");
        }
        node.name = token.text;
        if (!Next(token)) {
            return false;
        }
        if (token.kind == XTokenKind::Guid && !Next(token)) {
            return false;
        }
        if (token.kind != XTokenKind::CloseBrace) {
            return Fail(token.line, "expected '}' to close the reference");
        }
        index = m_nodes.size();
        m_nodes.push_back(node);
        return true;
    }

    XFileTokenizer m_tokens;
    std::string& m_error;
    std::vector<XNode> m_nodes;
    std::vector<size_t> m_top;
    std::unordered_map<std::string_view, size_t> m_named;
    size_t m_valueCount = 0;
};

// Reads an object's values in order, checking each one.
class XValueReader {
public:
    XValueReader(const XNode& node, std::string& error) : m_node(node), m_error(error) {}

    size_t Remaining() const { return m_node.values.size() - m_pos; }

    bool Fail(const std::string& message) {
        const int line = m_pos < m_node.values.size() ? m_node.values[m_pos].line : m_node.line;
        m_error = AtLine(line, std::string(m_node.type) + ": " + message);
        return false;
    }

    bool Number(const char* what, double& v) {
        if (m_pos >= m_node.values.size()) {
            return Fail(std::string("missing ") + what);
        }
        if (m_node.values[m_pos].isString) {
            return Fail(std::string(what) + " must be a number");
        }
        v = m_node.values[m_pos++].number;
        return true;
    }

    bool Float(const char* what, float& v) {
        double d = 0;
        if (!Number(what, d)) {
            return false;
        }
        // Beyond the range of float the value becomes an infinity.
        const double big = std::numeric_limits<float>::max();
        v = d > big    ? std::numeric_limits<float>::infinity()
            : d < -big ? -std::numeric_limits<float>::infinity()
                       : static_cast<float>(d);
        return true;
    }

    bool Unsigned(const char* what, DWORD& v, double max = std::numeric_limits<DWORD>::max()) {
        double d = 0;
        if (!Number(what, d)) {
            return false;
        }
        if (!(d >= 0 && d <= max) || d != static_cast<double>(static_cast<DWORD>(d))) {
            --m_pos;
            return Fail(std::string(what) + " must be a whole number from 0 to " +
                        std::to_string(static_cast<DWORD>(max)));
        }
        v = static_cast<DWORD>(d);
        return true;
    }

    // A count of items that take at least perItem values each; more than the object holds is
    // refused before anything is allocated for it.
    bool Count(const char* what, size_t perItem, DWORD& n) {
        if (!Unsigned(what, n)) {
            return false;
        }
        if (n > Remaining() / perItem) {
            --m_pos;
            return Fail(std::string(what) + " " + std::to_string(n) + " exceeds the values given");
        }
        return true;
    }

    // An index below limit.
    bool Index(const char* what, DWORD limit, DWORD& v) {
        if (!Unsigned(what, v)) {
            return false;
        }
        if (v >= limit) {
            --m_pos;
            return Fail(std::string(what) + " " + std::to_string(v) + " is out of range (" +
                        std::to_string(limit) + " available)");
        }
        return true;
    }

    bool String(const char* what, std::string& s) {
        if (m_pos >= m_node.values.size()) {
            return Fail(std::string("missing ") + what);
        }
        if (!m_node.values[m_pos].isString) {
            return Fail(std::string(what) + " must be a quoted string");
        }
        s = m_node.values[m_pos++].text;
        return true;
    }

    bool Vector(D3DXVECTOR3& v) { return Float("x", v.x) && Float("y", v.y) && Float("z", v.z); }

    // A count, then that many vectors.
    bool Vectors(const char* what, std::vector<D3DXVECTOR3>& out) {
        DWORD count = 0;
        if (!Count(what, 3, count)) {
            return false;
        }
        out.resize(count);
        for (auto& v : out) {
            if (!Vector(v)) {
                return false;
            }
        }
        return true;
    }

    // A face count, then each face as its corner count and that many indices below limit, into
    // sizes and indices. A mesh's own faces (sizesGiven false) take three corners or more; the
    // faces of its normals (sizesGiven true) must match the mesh's sizes face by face.
    bool Faces(const char* what, DWORD limit, std::vector<DWORD>& sizes, bool sizesGiven,
               std::vector<DWORD>& indices) {
        DWORD count = 0;
        if (!Unsigned("face count", count)) {
            return false;
        }
        if (sizesGiven && count != sizes.size()) {
            return Fail("has " + std::to_string(count) + " faces, the mesh " +
                        std::to_string(sizes.size()));
        }
        // Each face takes its corner count and three indices at least.
        if (count > Remaining() / 4) {
            --m_pos;
            return Fail("face count " + std::to_string(count) + " exceeds the values given");
        }
        sizes.resize(count);
        indices.clear();
        for (DWORD& size : sizes) {
            DWORD corners = 0;
            if (!Unsigned("face corner count", corners)) {
                return false;
            }
            if (sizesGiven && corners != size) {
                return Fail("a face has " + std::to_string(corners) + " corners, the mesh's face " +
                            std::to_string(size));
            }
            if (corners < 3 || corners > Remaining()) {
                return Fail("a face has " + std::to_string(corners) + " corners");
            }
            size = corners;
            for (DWORD i = 0; i < corners; ++i) {
                DWORD v = 0;
                if (!Index(what, limit, v)) {
                    return false;
                }
                indices.push_back(v);
            }
        }
        return true;
    }

    bool Matrix(D3DXMATRIX& m) {
        for (auto& row : m.m) {
            for (float& f : row) {
                if (!Float("matrix element", f)) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    const XNode& m_node;
    std::string& m_error;
    size_t m_pos = 0;
};

// A mesh as the file gives it, before vertices are repeated for their normals and polygons are
// split into triangles.
struct XPolygons {
    std::vector<DWORD> corners;   // vertex indices of every polygon, one after another
    std::vector<DWORD> sizes;     // corner count of each polygon
    std::vector<DWORD> normalIds; // MeshNormals' indices, corner by corner
    std::vector<D3DXVECTOR3> normals;
    bool hasNormals = false;
    std::vector<DWORD> polygonMaterials;
};

// Pass two: the frames and meshes, read from the tree.
class XBuilder {
public:
    XBuilder(const XParser& parser, std::string& error)
        : m_parser(parser), m_nodes(parser.Nodes()), m_error(error),
          m_active(m_nodes.size(), false),
          m_budget(4 * (parser.ValueCount() + m_nodes.size()) + 4096) {}

    bool Build(XFileData& out) {
        for (size_t index : m_parser.Top()) {
            const XNode& node = m_nodes[index];
            if (node.type == "Frame") {
                out.frames.emplace_back();
                if (!ReadObject(index, &XBuilder::ReadFrame, out.frames.back())) {
                    return false;
                }
            } else if (node.type == "Mesh") {
                out.meshes.emplace_back();
                if (!ReadObject(index, &XBuilder::ReadMesh, out.meshes.back())) {
                    return false;
                }
            } else if (node.type == "AnimationSet") {
                out.animationSets.push_back(ReadAnimationSet(node));
            }
        }
        return true;
    }

private:
    // The set's name and the frames its Animation objects move, each named by the first
    // reference in the Animation; the key frames are not read.
    XAnimationSet ReadAnimationSet(const XNode& node) const {
        XAnimationSet set{std::string(node.name), {}};
        for (size_t child : node.children) {
            if (m_nodes[child].type != "Animation") {
                continue;
            }
            for (size_t part : m_nodes[child].children) {
                if (m_nodes[part].type.empty()) {
                    set.frames.emplace_back(m_nodes[part].name);
                    break;
                }
            }
        }
        return set;
    }

    // The object a child stands for: itself, or the object its reference names.
    bool Resolve(size_t child, size_t& index) {
        const XNode& node = m_nodes[child];
        index = child;
        if (!node.type.empty()) {
            return true;
        }
        const size_t* found = m_parser.Find(node.name);
        if (!found) {
            m_error = AtLine(node.line, "unknown reference " + std::string(node.name));
            return false;
        }
        index = *found;
        return true;
    }

    // Counts an object's values against the budget, so that references, which read an object
    // again wherever they stand, cannot multiply the work without end.
    bool Charge(const XNode& node) {
        const size_t cost = 1 + node.values.size();
        if (cost > m_budget) {
            m_error = AtLine(node.line, "references expand the file beyond its limits");
            return false;
        }
        m_budget -= cost;
        return true;
    }

    // Calls read(index, object) for each child object, references resolved, until one fails.
    template <class Read>
    bool ForEachChild(const XNode& node, Read read) {
        for (size_t child : node.children) {
            size_t index;
            if (!Resolve(child, index) || !Charge(m_nodes[index]) || !read(index, m_nodes[index])) {
                return false;
            }
        }
        return true;
    }

    // Reads one object with reader, guarding against reference cycles and nesting that would
    // exhaust the stack.
    template <class T>
    bool ReadObject(size_t index, bool (XBuilder::*reader)(const XNode&, T&), T& out) {
        const XNode& node = m_nodes[index];
        if (m_active[index]) {
            m_error = AtLine(node.line, std::string(node.type) + " " + std::string(node.name) +
                                            " contains itself through a reference");
            return false;
        }
        if (m_depth >= kMaxDepth) {
            m_error = AtLine(node.line, "references nest objects too deeply");
            return false;
        }
        ++m_depth;
        m_active[index] = true;
        out.name = node.name;
        const bool ok = (this->*reader)(node, out);
        m_active[index] = false;
        --m_depth;
        return ok;
    }

    bool ReadFrame(const XNode& node, XFrame& frame) {
        D3DXMatrixIdentity(&frame.transform);
        if (!node.values.empty()) {
            m_error = AtLine(node.values.front().line, "Frame: unexpected value");
            return false;
        }
        return ForEachChild(node, [&](size_t index, const XNode& c) {
            if (c.type == "FrameTransformMatrix") {
                XValueReader values(c, m_error);
                return values.Matrix(frame.transform);
            }
            if (c.type == "Mesh") {
                frame.meshes.emplace_back();
                return ReadObject(index, &XBuilder::ReadMesh, frame.meshes.back());
            }
            if (c.type == "Frame") {
                frame.children.emplace_back();
                return ReadObject(index, &XBuilder::ReadFrame, frame.children.back());
            }
            return true;
        });
    }

    bool ReadMesh(const XNode& node, XMesh& mesh) {
        XValueReader values(node, m_error);
        XPolygons polygons;
        if (!values.Vectors("vertex count", mesh.positions) ||
            !values.Faces("face vertex index", static_cast<DWORD>(mesh.positions.size()),
                          polygons.sizes, false, polygons.corners)) {
            return false;
        }
        const DWORD vertexCount = static_cast<DWORD>(mesh.positions.size());
        const DWORD faceCount = static_cast<DWORD>(polygons.sizes.size());
        const bool ok = ForEachChild(node, [&](size_t, const XNode& c) {
            if (c.type == "MeshNormals") {
                return ReadNormals(c, polygons);
            }
            if (c.type == "MeshTextureCoords") {
                return ReadTexCoords(c, mesh);
            }
            if (c.type == "MeshMaterialList") {
                return ReadMaterialList(c, faceCount, polygons, mesh.materials);
            }
            if (c.type == "XSkinMeshHeader") {
                return ReadSkinHeader(c, mesh);
            }
            if (c.type == "SkinWeights") {
                mesh.skinWeights.emplace_back();
                return ReadSkinWeights(c, vertexCount, mesh.skinWeights.back());
            }
            return true;
        });
        if (!ok) {
            return false;
        }
        BuildVertices(polygons, mesh);
        return true;
    }

    bool ReadNormals(const XNode& node, XPolygons& polygons) {
        XValueReader values(node, m_error);
        if (!values.Vectors("normal count", polygons.normals) ||
            !values.Faces("face normal index", static_cast<DWORD>(polygons.normals.size()),
                          polygons.sizes, true, polygons.normalIds)) {
            return false;
        }
        polygons.hasNormals = true;
        return true;
    }

    bool ReadTexCoords(const XNode& node, XMesh& mesh) {
        XValueReader values(node, m_error);
        DWORD count = 0;
        if (!values.Count("texture coordinate count", 2, count)) {
            return false;
        }
        if (count != mesh.positions.size()) {
            return values.Fail("has " + std::to_string(count) + " coordinates for " +
                               std::to_string(mesh.positions.size()) + " vertices");
        }
        mesh.texCoords.resize(count);
        for (auto& uv : mesh.texCoords) {
            if (!values.Float("u", uv.x) || !values.Float("v", uv.y)) {
                return false;
            }
        }
        return true;
    }

    bool ReadMaterialList(const XNode& node, DWORD faceCount, XPolygons& polygons,
                          std::vector<XMaterial>& materials) {
        XValueReader values(node, m_error);
        DWORD materialCount = 0, indexCount = 0;
        if (!values.Unsigned("material count", materialCount) ||
            !values.Count("face index count", 1, indexCount)) {
            return false;
        }
        std::vector<DWORD> ids(indexCount);
        for (DWORD& id : ids) {
            if (!values.Index("material index", materialCount, id)) {
                return false;
            }
        }
        // Faces beyond the list repeat its last index; indices beyond the faces are unused.
        polygons.polygonMaterials.assign(faceCount, 0);
        for (DWORD f = 0; f < faceCount && !ids.empty(); ++f) {
            polygons.polygonMaterials[f] = ids[std::min<size_t>(f, ids.size() - 1)];
        }
        materials.clear();
        const bool ok = ForEachChild(node, [&](size_t index, const XNode& c) {
            if (c.type != "Material") {
                return true;
            }
            materials.emplace_back();
            return ReadObject(index, &XBuilder::ReadMaterial, materials.back());
        });
        if (!ok) {
            return false;
        }
        if (materials.size() != materialCount) {
            return values.Fail("names " + std::to_string(materialCount) + " materials and holds " +
                               std::to_string(materials.size()));
        }
        return true;
    }

    bool ReadMaterial(const XNode& node, XMaterial& material) {
        XValueReader values(node, m_error);
        D3DMATERIAL9& m = material.material;
        m = D3DMATERIAL9{};
        m.Specular.a = m.Emissive.a = 1.0f;
        if (!values.Float("red", m.Diffuse.r) || !values.Float("green", m.Diffuse.g) ||
            !values.Float("blue", m.Diffuse.b) || !values.Float("alpha", m.Diffuse.a) ||
            !values.Float("power", m.Power) || !values.Float("red", m.Specular.r) ||
            !values.Float("green", m.Specular.g) || !values.Float("blue", m.Specular.b) ||
            !values.Float("red", m.Emissive.r) || !values.Float("green", m.Emissive.g) ||
            !values.Float("blue", m.Emissive.b)) {
            return false;
        }
        return ForEachChild(node, [&](size_t, const XNode& c) {
            XValueReader name(c, m_error);
            return c.type != "TextureFilename" ||
                   name.String("file name", material.textureFilename);
        });
    }

    bool ReadSkinHeader(const XNode& node, XMesh& mesh) {
        XValueReader values(node, m_error);
        DWORD perVertex = 0, perFace = 0, bones = 0;
        if (!values.Unsigned("weights per vertex", perVertex, 0xFFFF) ||
            !values.Unsigned("weights per face", perFace, 0xFFFF) ||
            !values.Unsigned("bone count", bones, 0xFFFF)) {
            return false;
        }
        mesh.skinHeader = XSkinMeshHeader{static_cast<WORD>(perVertex), static_cast<WORD>(perFace),
                                          static_cast<WORD>(bones)};
        return true;
    }

    bool ReadSkinWeights(const XNode& node, DWORD vertexCount, XSkinWeights& skin) {
        XValueReader values(node, m_error);
        DWORD count = 0;
        if (!values.String("frame name", skin.frameName) ||
            !values.Count("weight count", 2, count)) {
            return false;
        }
        skin.vertexIndices.resize(count);
        skin.weights.resize(count);
        for (DWORD& v : skin.vertexIndices) {
            if (!values.Index("vertex index", vertexCount, v)) {
                return false;
            }
        }
        for (float& w : skin.weights) {
            if (!values.Float("weight", w)) {
                return false;
            }
        }
        return values.Matrix(skin.offset);
    }

    // Gives every (position, normal) pair its own vertex, splits polygons into triangle fans
    // and makes the skin weights follow the repeated vertices.
    static void BuildVertices(const XPolygons& polygons, XMesh& mesh) {
        const DWORD fileVertices = static_cast<DWORD>(mesh.positions.size());
        mesh.sourceVertex.resize(fileVertices);
        for (DWORD v = 0; v < fileVertices; ++v) {
            mesh.sourceVertex[v] = v;
        }
        std::vector<DWORD> corners = polygons.corners;
        std::vector<std::vector<DWORD>> copies; // the added vertices of each file vertex
        if (polygons.hasNormals) {
            constexpr DWORD kUnset = std::numeric_limits<DWORD>::max();
            std::vector<DWORD> normalOf(fileVertices, kUnset);
            std::map<std::pair<DWORD, DWORD>, DWORD> added;
            mesh.normals.assign(fileVertices, D3DXVECTOR3(0, 0, 0));
            for (size_t i = 0; i < corners.size(); ++i) {
                const DWORD v = corners[i], n = polygons.normalIds[i];
                if (normalOf[v] == kUnset) {
                    normalOf[v] = n;
                    mesh.normals[v] = polygons.normals[n];
                } else if (normalOf[v] != n) {
                    const auto [it, isNew] = added.emplace(
                        std::make_pair(v, n), static_cast<DWORD>(mesh.positions.size()));
                    if (isNew) {
                        mesh.positions.push_back(mesh.positions[v]);
                        mesh.normals.push_back(polygons.normals[n]);
                        if (!mesh.texCoords.empty()) {
                            mesh.texCoords.push_back(mesh.texCoords[v]);
                        }
                        mesh.sourceVertex.push_back(v);
                        copies.resize(fileVertices);
                        copies[v].push_back(it->second);
                    }
                    corners[i] = it->second;
                }
            }
        }
        size_t first = 0;
        for (size_t p = 0; p < polygons.sizes.size(); ++p) {
            const DWORD material =
                polygons.polygonMaterials.empty() ? 0 : polygons.polygonMaterials[p];
            for (DWORD k = 2; k < polygons.sizes[p]; ++k) {
                mesh.faces.push_back({corners[first], corners[first + k - 1], corners[first + k]});
                mesh.faceMaterials.push_back(material);
            }
            first += polygons.sizes[p];
        }
        if (copies.empty()) {
            return;
        }
        for (auto& skin : mesh.skinWeights) {
            const size_t count = skin.vertexIndices.size();
            for (size_t i = 0; i < count; ++i) {
                for (DWORD copy : copies[skin.vertexIndices[i]]) {
                    skin.vertexIndices.push_back(copy);
                    skin.weights.push_back(skin.weights[i]);
                }
            }
        }
    }

    const XParser& m_parser;
    const std::vector<XNode>& m_nodes;
    std::string& m_error;
    std::vector<bool> m_active;
    size_t m_budget;
    int m_depth = 0;
};

} // namespace

bool ReadXFile(const void* data, size_t size, XFileData& out, std::string& error) {
    const char* bytes = static_cast<const char*>(data);
    if (size < 16 || std::memcmp(bytes, "xof ", 4) != 0) {
        error = "not a .x file";
        return false;
    }
    const std::string_view format(bytes + 8, 4), floatSize(bytes + 12, 4);
    if (format == "bin ") {
        error = "binary .x files are not supported: save the model as text";
        return false;
    }
    if (format == "tzip" || format == "bzip") {
        error = "compressed .x files are not supported: save the model as uncompressed text";
        return false;
    }
    if (format != "txt ") {
        error = "unknown .x file format \"" + std::string(format) + "\"";
        return false;
    }
    if (floatSize != "0032" && floatSize != "0064") {
        error = "unknown .x float size \"" + std::string(floatSize) + "\"";
        return false;
    }
    XParser parser(std::string_view(bytes + 16, size - 16), 1, error);
    if (!parser.Parse()) {
        return false;
    }
    XFileData result;
    XBuilder builder(parser, error);
    if (!builder.Build(result)) {
        return false;
    }
    out = std::move(result);
    return true;
}
