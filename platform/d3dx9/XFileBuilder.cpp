/*
 * Turns the parsed tree of .x data objects into XFileData. Build walks the top-level nodes: frames
 * and meshes go through ReadObject, animation sets are read straight from their nodes, and other
 * templates are noted as skipped. Readers reach children through ForEachChild, which resolves a
 * reference (a node with an empty type) to the object it names and charges that object's values
 * against a budget sized from the file. ReadObject marks the objects on the current path and
 * counts depth to refuse cycles and deep nesting. Every reader takes values in template order
 * through XValueReader, and all of them write failures into one shared error string. ReadMesh
 * gathers raw polygons, and BuildVertices then turns them into per-vertex normals, triangles and
 * adjusted skin weights.
 */
#include "platform/d3dx9/XFileBuilder.h"

#include "platform/d3dx9/XValueReader.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

namespace {

// A mesh as the file gives it, before vertices are repeated for their normals and polygons are
// split into triangles.
struct XPolygons {
    // Corners of polygon p start at the sum of the sizes before p.
    std::vector<DWORD> corners;   // vertex indices of every polygon, one after another
    std::vector<DWORD> sizes;     // corner count of each polygon
    // Parallel to corners: one normal index for each corner.
    std::vector<DWORD> normalIds; // MeshNormals' indices, corner by corner
    std::vector<D3DXVECTOR3> normals;
    bool hasNormals = false;
    // Stays empty when the mesh has no MeshMaterialList; BuildVertices then gives every triangle
    // material 0.
    std::vector<DWORD> polygonMaterials;
};

class XBuilder {
public:
    // The budget is 4 x (values + nodes) + 4096; for example 1000 values and 100 nodes allow 8496
    // units. Every node with an empty type is a reference, so its name is collected as a
    // referenced name.
    XBuilder(const XFileTree& tree, std::string& error)
        : m_tree(tree), m_nodes(tree.nodes), m_error(error), m_active(m_nodes.size(), false),
          m_budget(4 * (tree.valueCount + m_nodes.size()) + 4096) {
        for (const XNode& node : m_nodes)
            if (node.type.empty())
                m_referenced.insert(node.name);
    }

    bool Build(XFileData& out) {
        for (size_t index : m_tree.top) {
            const XNode& node = m_nodes[index];
            if (IsXType(node.type, "Frame")) {
                out.frames.emplace_back();
                if (!ReadObject(index, &XBuilder::ReadFrame, out.frames.back())) {
                    return false;
                }
            } else if (IsXType(node.type, "Mesh")) {
                out.meshes.emplace_back();
                if (!ReadObject(index, &XBuilder::ReadMesh, out.meshes.back())) {
                    return false;
                }
            } else if (IsXType(node.type, "AnimationSet")) {
                // An animation set is read outside ReadObject; its references are taken as frame
                // names and are not resolved.
                out.animationSets.push_back(ReadAnimationSet(node));
            } else if (!IsReferenced(node)) {
                // An object kept at the top for references is read where it is referenced.
                Skip(node);
            }
        }
        // Skipped templates are handed out only on success; a failure returns early and leaves out
        // partly filled.
        out.skipped = std::move(m_skipped);
        return true;
    }

private:
    // The set's name and the frames its Animation objects move, each named by the first
    // reference in the Animation; the key frames are not read.
    XAnimationSet ReadAnimationSet(const XNode& node) {
        XAnimationSet set{std::string(node.name), {}};
        for (size_t child : node.children) {
            if (!IsXType(m_nodes[child].type, "Animation")) {
                Skip(m_nodes[child]);
                continue;
            }
            bool named = false;
            for (size_t part : m_nodes[child].children) {
                // Children that are not references are noted as skipped. Only the first reference
                // names the frame, and later ones are ignored.
                if (!m_nodes[part].type.empty())
                    Skip(m_nodes[part]);
                else if (!named)
                    set.frames.emplace_back(m_nodes[part].name);
                named = named || m_nodes[part].type.empty();
            }
        }
        return set;
    }

    // Whether a reference names the object.
    bool IsReferenced(const XNode& node) const {
        // An unnamed object can never be referenced.
        return !node.name.empty() && m_referenced.count(node.name) != 0;
    }

    // Notes the template of an object that is not read, each once (references are not
    // objects of their own).
    void Skip(const XNode& node) {
        if (node.type.empty())
            return;
        // Templates are compared with IsXType, so the list keeps the first spelling of each.
        for (const std::string& type : m_skipped)
            if (IsXType(type, node.type))
                return;
        m_skipped.emplace_back(node.type);
    }

    // The object a child stands for: itself, or the object its reference names.
    bool Resolve(size_t child, size_t& index) {
        const XNode& node = m_nodes[child];
        index = child;
        if (!node.type.empty()) {
            return true;
        }
        // A reference whose name is not found fails the whole build with the reference's line.
        const size_t* found = m_tree.Find(node.name);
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
        // Cost is 1 plus the object's value count; a mesh with 20 values costs 21. Checking before
        // subtracting keeps the unsigned budget from wrapping.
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
            // Order matters: the resolved object is charged, not the reference, so each read
            // through a reference costs the object's full size.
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
        // m_active flags only the objects on the current read path, so a reference back to an
        // ancestor is caught here.
        if (m_active[index]) {
            m_error = AtLine(node.line, std::string(node.type) + " " + std::string(node.name) +
                                            " contains itself through a reference");
            return false;
        }
        if (m_depth >= XFILE_MAX_DEPTH) {
            m_error = AtLine(node.line, "references nest objects too deeply");
            return false;
        }
        ++m_depth;
        m_active[index] = true;
        // The name is set before reading, from the resolved object's node.
        out.name = node.name;
        const bool ok = (this->*reader)(node, out);
        // The flag is cleared afterwards, so one object can be referenced from several places;
        // only a cycle is refused.
        m_active[index] = false;
        --m_depth;
        return ok;
    }

    bool ReadFrame(const XNode& node, XFrame& frame) {
        // Identity is the default. A FrameTransformMatrix child overwrites it, and if several
        // appear the last one wins.
        D3DXMatrixIdentity(&frame.transform);
        // The Frame template holds no values of its own, only children.
        if (!node.values.empty()) {
            m_error = AtLine(node.values.front().line, "Frame: unexpected value");
            return false;
        }
        return ForEachChild(node, [&](size_t index, const XNode& c) {
            if (IsXType(c.type, "FrameTransformMatrix")) {
                XValueReader values(c, m_error);
                return values.Matrix(frame.transform);
            }
            if (IsXType(c.type, "Mesh")) {
                frame.meshes.emplace_back();
                return ReadObject(index, &XBuilder::ReadMesh, frame.meshes.back());
            }
            if (IsXType(c.type, "Frame")) {
                frame.children.emplace_back();
                return ReadObject(index, &XBuilder::ReadFrame, frame.children.back());
            }
            Skip(c);
            return true;
        });
    }

    bool ReadMesh(const XNode& node, XMesh& mesh) {
        XValueReader values(node, m_error);
        XPolygons polygons;
        // Face vertex indices are checked against the position count just read.
        if (!values.Vectors("vertex count", mesh.positions) ||
            !values.Faces("face vertex index", static_cast<DWORD>(mesh.positions.size()),
                          polygons.sizes, false, polygons.corners)) {
            return false;
        }
        // These counts are taken before BuildVertices adds vertices, so skin weights are checked
        // against the file's own vertices.
        const DWORD vertexCount = static_cast<DWORD>(mesh.positions.size());
        const DWORD faceCount = static_cast<DWORD>(polygons.sizes.size());
        const bool ok = ForEachChild(node, [&](size_t, const XNode& c) {
            if (IsXType(c.type, "MeshNormals")) {
                return ReadNormals(c, polygons);
            }
            if (IsXType(c.type, "MeshTextureCoords")) {
                return ReadTexCoords(c, mesh);
            }
            if (IsXType(c.type, "MeshMaterialList")) {
                return ReadMaterialList(c, faceCount, polygons, mesh.materials);
            }
            if (IsXType(c.type, "XSkinMeshHeader")) {
                return ReadSkinHeader(c, mesh);
            }
            if (IsXType(c.type, "SkinWeights")) {
                mesh.skinWeights.emplace_back();
                return ReadSkinWeights(c, vertexCount, mesh.skinWeights.back());
            }
            Skip(c);
            return true;
        });
        if (!ok) {
            return false;
        }
        // This runs only after all children are read, because it needs the normals, materials and
        // skin weights together.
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
        // The file must give exactly one coordinate pair for each file vertex.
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
        // Clearing makes a repeated material list replace the earlier one rather than add to it.
        materials.clear();
        const bool ok = ForEachChild(node, [&](size_t index, const XNode& c) {
            if (!IsXType(c.type, "Material")) {
                Skip(c);
                return true;
            }
            materials.emplace_back();
            return ReadObject(index, &XBuilder::ReadMaterial, materials.back());
        });
        if (!ok) {
            return false;
        }
        // The check runs after the children are read, because only then is the number of Material
        // objects known.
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
        // The zeroed struct leaves ambient black. Specular and emissive get alpha 1 because the
        // file gives only their red, green and blue.
        m.Specular.a = m.Emissive.a = 1.0f;
        // Values are read in the Material template's order: face colour RGBA, power, specular RGB,
        // emissive RGB.
        if (!values.Float("red", m.Diffuse.r) || !values.Float("green", m.Diffuse.g) ||
            !values.Float("blue", m.Diffuse.b) || !values.Float("alpha", m.Diffuse.a) ||
            !values.Float("power", m.Power) || !values.Float("red", m.Specular.r) ||
            !values.Float("green", m.Specular.g) || !values.Float("blue", m.Specular.b) ||
            !values.Float("red", m.Emissive.r) || !values.Float("green", m.Emissive.g) ||
            !values.Float("blue", m.Emissive.b)) {
            return false;
        }
        return ForEachChild(node, [&](size_t, const XNode& c) {
            if (!IsXType(c.type, "TextureFilename")) {
                Skip(c);
                return true;
            }
            XValueReader name(c, m_error);
            // With several TextureFilename children, the last one read wins.
            return name.String("file name", material.textureFilename);
        });
    }

    bool ReadSkinHeader(const XNode& node, XMesh& mesh) {
        XValueReader values(node, m_error);
        DWORD perVertex = 0, perFace = 0, bones = 0;
        // Each value is limited to 0xFFFF so the casts to WORD below cannot truncate.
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
        // The template lists all vertex indices, then all weights, then the offset matrix, so the
        // reads follow that order.
        skin.vertexIndices.resize(count);
        skin.weights.resize(count);
        for (DWORD& v : skin.vertexIndices) {
            // Indices must be below the file's vertex count; BuildVertices relies on this when it
            // indexes copies.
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
        // File vertices map to themselves; only the copies added below map to another vertex.
        mesh.sourceVertex.resize(fileVertices);
        for (DWORD v = 0; v < fileVertices; ++v) {
            mesh.sourceVertex[v] = v;
        }
        // A working copy, so corners that are redirected to copies do not change the parsed
        // polygons.
        std::vector<DWORD> corners = polygons.corners;
        std::vector<std::vector<DWORD>> copies; // the added vertices of each file vertex
        if (polygons.hasNormals) {
            constexpr DWORD kUnset = std::numeric_limits<DWORD>::max();
            std::vector<DWORD> normalOf(fileVertices, kUnset);
            std::map<std::pair<DWORD, DWORD>, DWORD> added;
            // Vertices that no corner uses keep a zero normal.
            mesh.normals.assign(fileVertices, D3DXVECTOR3(0, 0, 0));
            for (size_t i = 0; i < corners.size(); ++i) {
                const DWORD v = corners[i], n = polygons.normalIds[i];
                // The first normal a vertex meets stays on the file vertex. A different normal
                // gets a copy appended after all vertices, and the map reuses that copy for the
                // same (vertex, normal) pair. Example: vertex 3 with normals 0, 5, 5, 0 in an
                // 8-vertex mesh keeps normal 0, and both corners with normal 5 go to new vertex 8.
                if (normalOf[v] == kUnset) {
                    normalOf[v] = n;
                    mesh.normals[v] = polygons.normals[n];
                } else if (normalOf[v] != n) {
                    const auto [it, isNew] = added.emplace(
                        std::make_pair(v, n), static_cast<DWORD>(mesh.positions.size()));
                    if (isNew) {
                        mesh.positions.push_back(mesh.positions[v]);
                        mesh.normals.push_back(polygons.normals[n]);
                        // Texture coordinates are copied along only when the mesh has them.
                        if (!mesh.texCoords.empty()) {
                            mesh.texCoords.push_back(mesh.texCoords[v]);
                        }
                        mesh.sourceVertex.push_back(v);
                        // copies is sized only when a copy is made, so it stays empty when no
                        // vertex was repeated.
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
            // Polygon p with n corners becomes n - 2 triangles (c0, c(k-1), ck); corners a, b, c,
            // d give (a, b, c) and (a, c, d). A polygon with fewer than 3 corners gives none, but
            // first still moves past it.
            for (DWORD k = 2; k < polygons.sizes[p]; ++k) {
                mesh.faces.push_back({corners[first], corners[first + k - 1], corners[first + k]});
                mesh.faceMaterials.push_back(material);
            }
            first += polygons.sizes[p];
        }
        // With no repeated vertices the skin weights already match.
        if (copies.empty()) {
            return;
        }
        for (auto& skin : mesh.skinWeights) {
            // The count is taken before appending, so the entries added here are not visited
            // again. Each copy takes the weight of its file vertex.
            const size_t count = skin.vertexIndices.size();
            for (size_t i = 0; i < count; ++i) {
                for (DWORD copy : copies[skin.vertexIndices[i]]) {
                    skin.vertexIndices.push_back(copy);
                    skin.weights.push_back(skin.weights[i]);
                }
            }
        }
    }

    const XFileTree& m_tree;
    const std::vector<XNode>& m_nodes;
    std::string& m_error;
    // One flag per tree node, set while that object is being read.
    std::vector<bool> m_active;
    // Decreases with every object read, for the whole build.
    size_t m_budget;
    int m_depth = 0;
    std::vector<std::string> m_skipped;
    // The names references give.
    std::unordered_set<std::string_view> m_referenced;
};

} // namespace

// Each call uses its own builder, so budget, depth and skipped list start fresh. Messages go to
// error.
bool BuildXFileData(const XFileTree& tree, XFileData& out, std::string& error) {
    return XBuilder(tree, error).Build(out);
}
