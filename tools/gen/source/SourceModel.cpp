/*
 * Builds a model's frame tree and meshes from a description's "frame", "material" and "mesh"
 * tables. ReadModel first makes every frame with its own place, then reads each mesh through
 * ReadMesh, and last moves frames into their parents, starting from the deepest. ReadMesh adds a
 * mesh's solids one by one to a GenMeshBuilder, reading a material only when a solid names it,
 * once per mesh. Bone weights come from ReadWeights, for a whole mesh or for a single solid. Every
 * frame name is checked against the model's frames.
 */
#include "tools/gen/source/SourceModel.h"

#include "tools/gen/GenSolids.h"
#include "tools/gen/source/SourceValues.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// A colour or power that is left out keeps GenMaterial's default; a missing texture is empty.
GenMaterial ReadMaterial(const toml::node& description) {
    SourceTable table(description);
    GenMaterial material;
    if (const toml::node* value = table.Find("diffuse"))
        material.diffuse = ToColourValue(*value);
    if (const toml::node* value = table.Find("specular"))
        material.specular = ToColourValue(*value);
    if (const toml::node* value = table.Find("emissive"))
        material.emissive = ToColourValue(*value);
    material.power = float(table.Number("power", material.power));
    material.texture = table.Text("texture", "");
    table.Finish();
    return material;
}

// How the vertices of a solid are weighted to the model's frames: one bone, or a blend from
// one bone to another along an axis; nothing for a rigid mesh.
std::function<GenWeights(const D3DXVECTOR3&)> ReadWeights(SourceTable& table,
                                                          const std::set<std::string>& frames) {
    const auto frameOf = [&frames](const toml::node& value) {
        const std::string name = ToText(value);
        if (!frames.count(name))
            throw SourceError(value.source(), "the model has no frame \"" + name + "\"");
        return name;
    };
    // A bone gives every vertex full weight on one frame; also naming a blend fails.
    if (const toml::node* bone = table.Find("bone")) {
        if (table.Has("blend"))
            throw SourceError(bone->source(), "a solid has a bone or a blend, not both");
        const std::string frame = frameOf(*bone);
        return [frame](const D3DXVECTOR3&) { return GenWeights{{frame, 1.0f}}; };
    }
    const toml::node* blend = table.Find("blend");
    // With neither, the function is empty, so the solid has no weights of its own.
    if (!blend)
        return nullptr;
    SourceTable b(*blend);
    const std::string from = frameOf(b.Need("from")), to = frameOf(b.Need("to"));
    // Start defaults to 0, end to 1 and the axis to y.
    const float start = float(b.Number("start", 0)), end = float(b.Number("end", 1));
    const std::string axis = b.Text("axis", "y");
    if (axis != "x" && axis != "y" && axis != "z")
        throw SourceError(b.Need("axis").source(), "an axis is x, y or z");
    // Equal start and end would divide by zero below.
    if (start == end)
        throw SourceError(b.Where(), "a blend's start and end differ");
    b.Finish();
    // The weight of from falls linearly from 1 at start to 0 at end along the axis. With start 0,
    // end 1 and y 0.25, first is 0.75, so from gets 0.75 and to gets 0.25. Past either end, only
    // one frame is listed.
    return [=](const D3DXVECTOR3& p) {
        const float along = axis == "x" ? p.x : axis == "y" ? p.y : p.z;
        const float first = std::clamp((end - along) / (end - start), 0.0f, 1.0f);
        GenWeights weights;
        if (first > 0)
            weights.push_back({from, first});
        if (first < 1)
            weights.push_back({to, 1 - first});
        return weights;
    };
}

GenMesh ReadMesh(const std::string& name, const toml::node& description,
                 const std::map<std::string, const toml::node*>& materials,
                 const std::set<std::string>& frames, bool& skinned) {
    SourceTable table(description);
    // Finding the key marks it taken, so the Finish below accepts it.
    table.Find("frame"); // read by the caller
    GenMeshBuilder builder(name);
    // Material name to builder index, so a material used by several solids is added once per mesh.
    std::map<std::string, uint32_t> used;
    // Mesh-wide weights, used by every solid that has none of its own.
    const auto meshWeights = ReadWeights(table, frames);
    // A scale of the whole mesh about its frame's origin, after each solid's own place: one
    // model's proportions without writing its solids again.
    D3DXMATRIX reshape;
    D3DXMatrixIdentity(&reshape);
    if (const toml::node* scale = table.Find("scale")) {
        const D3DXVECTOR3 s = ToScale(*scale);
        D3DXMatrixScaling(&reshape, s.x, s.y, s.z);
    }
    std::optional<bool> textured, weighted;
    const toml::array& solids = ToArray(table.Need("solids"));
    // An empty list fails.
    if (solids.empty())
        throw SourceError(solids.source(), "a mesh has one solid or more");
    for (const toml::node& node : solids) {
        SourceTable solid(node);
        const auto weights = ReadWeights(solid, frames);
        const auto& weigh = weights ? weights : meshWeights;
        // The first solid decides whether weights and materials are used, since both optionals
        // start empty; every later solid must match it.
        if (weighted && *weighted != bool(weigh))
            throw SourceError(node.source(),
                              "either every solid of a mesh is weighted to bones or none is");
        weighted = bool(weigh);
        builder.SetWeights(weigh);
        uint32_t material = 0;
        const toml::node* materialName = solid.Find("material");
        if (textured && *textured != bool(materialName))
            throw SourceError(node.source(), "either every solid of a mesh names a material or "
                                             "none does");
        textured = bool(materialName);
        if (materialName) {
            const std::string key = ToText(*materialName);
            const auto found = materials.find(key);
            if (found == materials.end())
                throw SourceError(materialName->source(), "no material is named \"" + key + "\"");
            // try_emplace tells a first use from a repeat.
            const auto [at, added] = used.try_emplace(key, 0);
            if (added)
                at->second = builder.AddMaterial(ReadMaterial(*found->second));
            material = at->second;
        }
        // With D3DX row vectors, the solid's place applies first and the mesh scale after it,
        // about the frame's origin.
        const D3DXMATRIX place = PlaceMatrix(solid, "at", "turn", "scale") * reshape;
        builder.SetInside(solid.Flag("inside", false));
        const std::string shape = ToText(solid.Need("shape"));
        // Values of 0 or below fail, e.g. a radius of 0.
        const auto positive = [&solid](const char* key) {
            const toml::node& value = solid.Need(key);
            const double number = ToNumber(value);
            if (number <= 0)
                throw SourceError(value.source(), std::string(key) + " lies above 0");
            return float(number);
        };
        // A missing count takes its default; any value outside least to 256 fails, e.g. segments 2
        // where least is 3.
        const auto count = [&solid](const char* key, int64_t fallback, int64_t least) {
            const toml::node* value = solid.Find(key);
            const int64_t number = value ? ToInteger(*value) : fallback;
            if (number < least || number > 256)
                throw SourceError(value->source(), std::string(key) + " lies from " +
                                                       std::to_string(least) + " to 256");
            return int(number);
        };
        if (shape == "box") {
            builder.AddBox(place, ToVector(solid.Need("size")), material);
        } else if (shape == "cylinder") {
            const float radius = positive("radius");
            const toml::node* top = solid.Find("top_radius");
            // top_radius defaults to radius, giving a straight cylinder; 0 is allowed and makes a
            // cone.
            const double topRadius = top ? ToNumber(*top) : radius;
            if (topRadius < 0)
                throw SourceError(top->source(), "top_radius lies at or above 0");
            builder.AddCylinder(place, radius, float(topRadius), positive("height"),
                                count("segments", 12, 3), material);
        } else if (shape == "sphere") {
            builder.AddSphere(place, positive("radius"), count("rings", 8, 2),
                              count("segments", 12, 3), material);
        } else if (shape == "quad") {
            builder.AddQuad(place, positive("width"), positive("height"), material);
        } else {
            throw SourceError(solid.Need("shape").source(),
                              "\"" + shape + "\" is no solid: box, cylinder, sphere or quad");
        }
        // Each solid's unknown keys fail before the next solid is read.
        solid.Finish();
    }
    table.Finish();
    // solids is never empty here, so weighted always holds a value.
    skinned = *weighted;
    return builder.Finish();
}

// Walks the tree depth first and adds every frame's name.
void AddNames(const GenFrame& frame, std::set<std::string>& names) {
    names.insert(frame.name);
    for (const GenFrame& child : frame.children)
        AddNames(child, names);
}

} // namespace

std::set<std::string> FrameNames(const GenFrame& root) {
    std::set<std::string> names;
    AddNames(root, names);
    return names;
}

GenFrame ReadModel(const toml::table& description, const toml::source_region& where) {
    const toml::node* framesNode = description.get("frame");
    if (!framesNode)
        throw SourceError(where, "a model has one frame or more (\"frame\")");
    const auto frames = OrderedEntries(ToTable(*framesNode));
    if (frames.empty())
        throw SourceError(framesNode->source(), "a model has one frame or more");

    // Each frame with its own fields, then the tree, children in the order written.
    std::map<std::string, GenFrame> made;
    std::map<std::string, std::string> parents;
    std::map<std::string, const toml::node*> parentNodes;
    // The first frame written is the root; any other frame without "parent" hangs on it.
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& [name, node] = frames[i];
        SourceTable table(*node);
        if (const toml::node* parent = table.Find("parent")) {
            parents[name] = ToText(*parent);
            parentNodes[name] = parent;
        } else if (i > 0) {
            parents[name] = frames.front().first;
        }
        // Every frame is made on its own and the tree is built only after all exist, so a parent
        // may be written after its child.
        made[name] = MakeGenFrame(name, PlaceMatrix(table, "at", "turn", "scale"));
        table.Finish();
    }
    std::set<std::string> names;
    for (const auto& [name, node] : frames)
        names.insert(name);

    std::map<std::string, const toml::node*> materials;
    // Materials are kept as nodes; ReadMesh reads one only when a solid names it.
    if (const toml::node* table = description.get("material"))
        for (const auto& [name, node] : OrderedEntries(ToTable(*table)))
            materials[name] = node;
    if (const toml::node* table = description.get("mesh"))
        for (const auto& [name, node] : OrderedEntries(ToTable(*table))) {
            const toml::node* frame = ToTable(*node).get("frame");
            // A mesh without "frame" hangs on the root, whose name is always in names.
            const std::string on = frame ? ToText(*frame) : frames.front().first;
            if (!names.count(on))
                throw SourceError(frame->source(), "the model has no frame \"" + on + "\"");
            bool skinned = false;
            GenMesh mesh = ReadMesh(name, *node, materials, names, skinned);
            // A skinned mesh may hang only on the root frame.
            if (skinned && on != frames.front().first)
                throw SourceError(node->source(), "a mesh weighted to bones hangs on the root "
                                                  "frame");
            made[on].meshes.push_back(std::move(mesh));
        }

    // Children are put in place from the leaves up, so that each is complete when moved.
    std::vector<std::string> order;
    for (const auto& [name, node] : frames)
        order.push_back(name);
    std::map<std::string, int> depth;
    // Depth counts parent steps to the root: root A, B under A and C under B give 0, 1 and 2. More
    // steps than there are frames means the parents form a loop.
    for (const std::string& name : order) {
        int d = 0;
        for (std::string at = name; parents.count(at); at = parents[at]) {
            if (!names.count(parents[at]))
                throw SourceError(parentNodes[at]->source(),
                                  "the model has no frame \"" + parents[at] + "\"");
            if (++d > int(order.size()))
                throw SourceError(frames.front().second->source(),
                                  "the frames' parents go round in a circle at \"" + name + "\"");
        }
        depth[name] = d;
    }
    std::vector<std::string> byDepth = order;
    // Deepest first and stable, so siblings keep their written order and each child already holds
    // its own children when it moves into its parent.
    std::stable_sort(
        byDepth.begin(), byDepth.end(),
        [&](const std::string& a, const std::string& b) { return depth[a] > depth[b]; });
    std::map<std::string, std::vector<std::string>> children;
    for (const std::string& name : order)
        if (parents.count(name))
            children[parents[name]].push_back(name);
    for (const std::string& name : byDepth)
        for (const std::string& child : children[name])
            made[name].children.push_back(std::move(made[child]));
    // A root that names a parent has a depth above 0 and fails here.
    if (depth[order.front()] != 0)
        throw SourceError(frames.front().second->source(), "the first frame is the root and "
                                                           "hangs on no parent");
    // The root now holds the whole tree and is moved out.
    return std::move(made[order.front()]);
}
