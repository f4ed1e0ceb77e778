/*
 * Turns a VertexProgramKey into GLSL 1.20 vertex program source, compiles and links it, and caches
 * the result in a map by the key's packed bits, so each combination is built once. The Gather
 * functions fill VertexUniforms and the key from the device state, and each one bumps a version
 * counter. Use compares those counters with the versions a program last received and uploads only
 * the groups that differ. They must run before Use for the values to reach a program. Create adds
 * the program for the default (pre-transformed) key, and Destroy deletes every cached program.
 */
#include "platform/d3d9/VertexProgram.h"

#include "platform/d3d9/ClipSpace.h"
#include "platform/d3d9/Matrix4.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Number of vec4 slots per light in u_lights, read at these offsets from a light's base: 0
// position, 1 towards-light with range in w, 2 axis with falloff in w, 3 attenuation with
// cos(theta/2) in w, 4 ambient with cos(phi/2) in w, 5 diffuse, 6 specular.
constexpr int kLightVectors = 7;

// What every lit program shares. Shine adds one light's share to the sums; `facing` and
// `highlight` at or below 0 add no diffuse or specular light.
constexpr char kLitFunctions[] = R"(
uniform mat4 u_worldView;
uniform mat3 u_normalMatrix;
uniform vec4 u_material[6];
vec3 g_normal, g_towardsViewer, g_ambient, g_diffuse, g_specular;

vec3 Normalized(vec3 v) {
    float size = length(v);
    return size > 0.0 ? v / size : v;
}

float SpotFactor(float rho, float cosHalfTheta, float cosHalfPhi, float falloff) {
    return rho > cosHalfTheta ? 1.0
         : rho <= cosHalfPhi  ? 0.0
         : pow((rho - cosHalfPhi) / (cosHalfTheta - cosHalfPhi), falloff);
}

void Shine(vec4 ambient, vec4 diffuse, vec4 specular, vec3 towardsLight, float share) {
    g_ambient += ambient.rgb * share;
    float facing = dot(g_normal, towardsLight);
    g_diffuse += diffuse.rgb * (facing > 0.0 ? share * facing : 0.0);
#ifdef SPECULAR
    float highlight = dot(g_normal, Normalized(g_towardsViewer + towardsLight));
    g_specular += specular.rgb * (share > 0.0 && facing > 0.0 && highlight > 0.0
                                      ? share * pow(highlight, u_material[4].x)
                                      : 0.0);
#endif
}
)";

// A point or spot light's share: nothing beyond its range, else its attenuation (a vertex on
// the light itself, without a constant factor, gets an unbounded share, clamped like any other,
// instead of a division by zero) and, for a spot light, its cone.
std::string PositionedLight(int at, bool spot) {
    // Names one element of the light array relative to this light's base; for example, at 7 and
    // offset 3 this gives "u_lights[10]".
    const auto v = [at](int offset) { return "u_lights[" + std::to_string(at + offset) + "]"; };
    // Worked share: Attenuation (1, 0.5, 0) and a vertex 2 units away inside the range give 1 / (1
    // + 0.5 * 2) = 0.5. Outside the range, the numerator is 0, so the share is 0 and the light's
    // ambient, diffuse and specular all vanish.
    std::string s = "    {\n"
                    "        vec3 offset = " +
                    v(0) +
                    ".xyz - position;\n"
                    "        float reach = length(offset);\n"
                    "        vec3 towardsLight = Normalized(offset);\n"
                    "        vec4 attenuation = " +
                    v(3) +
                    ";\n"
                    "        float share = (reach > " +
                    v(1) +
                    ".w ? 0.0 : 1.0) / max(attenuation.x + attenuation.y * reach +\n"
                    "            attenuation.z * reach * reach, 1.17549435e-38);\n";
    // rho is the cosine between the cone axis and the light-to-vertex direction. With cos(theta/2)
    // 0.969, cos(phi/2) 0.878 and rho 0.92, the factor is (0.92 - 0.878) / (0.969 - 0.878), about
    // 0.46, raised to the falloff.
    if (spot)
        s += "        share *= SpotFactor(-dot(" + v(2) + ".xyz, towardsLight), attenuation.w, " +
             v(4) + ".w, " + v(2) + ".w);\n";
    // Slots 4, 5 and 6 hold the light's colours; their w components hold other values, and Shine
    // reads only rgb.
    return s + "        Shine(" + v(4) + ", " + v(5) + ", " + v(6) + ", towardsLight, share);\n" +
           "    }\n";
}

std::string LitBody(const VertexProgramKey& key) {
    // Only camera-space position and normal are needed for lighting; gl_Position is computed
    // separately from u_clipFromVertex.
    std::string s = "    vec3 position = (u_worldView * vec4(gl_Vertex.xyz, 1.0)).xyz;\n"
                    "    g_normal = u_normalMatrix * gl_Normal;\n";
    if (key.normalize)
        s += "    g_normal = Normalized(g_normal);\n";
    // Towards the viewer: the camera at the origin, or straight back along the view axis.
    s += key.localViewer ? "    g_towardsViewer = Normalized(-position);\n"
                         : "    g_towardsViewer = vec3(0.0, 0.0, -1.0);\n";
    // Ambient starts from the global ambient (material slot 5), so every light's ambient adds onto
    // it.
    s += "    g_ambient = u_material[5].rgb;\n"
         "    g_diffuse = vec3(0.0);\n"
         "    g_specular = vec3(0.0);\n";
    for (int i = 0; i < key.lightCount; ++i) {
        // Each light occupies kLightVectors consecutive vec4 uniforms, so light i starts at 7 * i.
        const int at = i * kLightVectors;
        // Two bits per light, lowest first. For example, lightTypes 0b1101 gives light 0 type 1
        // (point) and light 1 type 3 (directional).
        const auto type = static_cast<D3DLIGHTTYPE>((key.lightTypes >> (2 * i)) & 3);
        // Directional lights have no range, attenuation or cone, so their share is a constant 1.
        if (type == D3DLIGHT_DIRECTIONAL)
            s += "    Shine(u_lights[" + std::to_string(at + 4) + "], u_lights[" +
                 std::to_string(at + 5) + "], u_lights[" + std::to_string(at + 6) + "], u_lights[" +
                 std::to_string(at + 1) + "].xyz, 1.0);\n";
        else
            s += PositionedLight(at, type == D3DLIGHT_SPOT);
    }
    // Chooses gl_Color for a material colour whose kFrom bit is set in the key, and the uniform
    // material slot otherwise.
    const auto color = [&](uint8_t bit, int material) {
        return (key.fromVertex & bit) ? std::string("gl_Color")
                                      : "u_material[" + std::to_string(material) + "]";
    };
    // Colour alpha comes only from the diffuse source, either the vertex or the material.
    s += "    vec4 cd = " + color(VertexProgramKey::kFromDiffuse, 0) +
         ";\n"
         "    vec4 ca = " +
         color(VertexProgramKey::kFromAmbient, 1) +
         ";\n"
         "    vec4 ce = " +
         color(VertexProgramKey::kFromEmissive, 3) +
         ";\n"
         "    gl_FrontColor = clamp(vec4(ce.rgb + ca.rgb * g_ambient + cd.rgb * g_diffuse, "
         "cd.a), 0.0, 1.0);\n";
    // The specular colour goes out as the secondary colour with alpha 0, leaving it to be added
    // after texturing.
    if (key.specular)
        s += "    gl_FrontSecondaryColor = vec4(clamp(" +
             color(VertexProgramKey::kFromSpecular, 2) + ".rgb * g_specular, 0.0, 1.0), 0.0);\n";
    return s;
}

std::string ProgramSource(const VertexProgramKey& key) {
    // GLSL 1.20 provides the gl_Vertex, gl_Normal, gl_Color and gl_TexCoord built-ins this source
    // relies on.
    std::string s = "#version 120\n";
    if (key.mode == VertexProgramKey::kLit) {
        if (key.specular)
            s += "#define SPECULAR\n";
        // The light array is declared only when there are lights, because a GLSL array cannot have
        // size zero.
        if (key.lightCount > 0)
            s += "uniform vec4 u_lights[" + std::to_string(key.lightCount * kLightVectors) + "];\n";
        s += kLitFunctions;
    }
    s += "uniform mat4 u_clipFromVertex;\n"
         "void main() {\n";
    // The vertex becomes (x, y, z, 1) / rhw. For example, rhw 0.5 gives w = 2, and the divide
    // returns x, y, z while OpenGL interpolates with 1 / w = rhw. An rhw of 0 is treated as 1.
    if (key.mode == VertexProgramKey::kPretransformed)
        s += "    float w = gl_Vertex.w != 0.0 ? 1.0 / gl_Vertex.w : 1.0;\n"
             "    gl_Position = u_clipFromVertex * vec4(gl_Vertex.xyz * w, w);\n";
    else
        s += "    gl_Position = u_clipFromVertex * vec4(gl_Vertex.xyz, 1.0);\n";
    if (key.mode == VertexProgramKey::kLit)
        s += LitBody(key);
    else
        s += "    gl_FrontColor = gl_Color;\n";
    // Copies texture coordinate sets 0 to coordinateSets - 1 unchanged; sets beyond that are not
    // written.
    for (int unit = 0; unit < key.coordinateSets; ++unit)
        s += "    gl_TexCoord[" + std::to_string(unit) + "] = gl_MultiTexCoord" +
             std::to_string(unit) + ";\n";
    return s + "}\n";
}

D3DVECTOR Scale(const D3DVECTOR& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

// The unit vector along `v`; the zero vector stays zero.
D3DVECTOR Normalized(const D3DVECTOR& v) {
    // Shares its name with the GLSL helper but runs on the processor, for light directions.
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Scale(v, 1.0f / length) : v;
}

// A point (w = 1) or a direction (w = 0) times a row-vector matrix.
D3DVECTOR Transform(const D3DVECTOR& v, float w, const D3DMATRIX& m) {
    return {v.x * m._11 + v.y * m._21 + v.z * m._31 + w * m._41,
            v.x * m._12 + v.y * m._22 + v.z * m._32 + w * m._42,
            v.x * m._13 + v.y * m._23 + v.z * m._33 + w * m._43};
}

void StoreColor(const D3DCOLORVALUE& color, float* out) {
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = color.a;
}

// Whether the shader compiled or the program linked (status COMPILE or LINK); when not, says
// why on standard error.
bool Succeeded(GLuint object, GLenum status, decltype(glGetShaderiv)* getStatus,
               decltype(glGetShaderInfoLog)* getLog, const char* failure) {
    // Starts as false so that a status query that writes nothing counts as failure.
    GLint ok = GL_FALSE;
    getStatus(object, status, &ok);
    if (ok)
        return true;
    // The log is zero-filled and sized 1024, so a longer log is cut off and still ends in a
    // terminator.
    char log[1024] = {};
    getLog(object, sizeof log, nullptr, log);
    std::fprintf(stderr, "Direct3D 9 device: a vertex program %s: %s\n", failure, log);
    return false;
}

} // namespace

// Bits: mode 0-1, coordinateSets 2-5, lightCount 6-9, lightTypes 10-25, the three flags 26-28,
// fromVertex 29-32. For example, kLit with one coordinate set and one point light packs to 2 + 4 +
// 64 + 1024 = 1094.
uint64_t VertexProgramKey::Packed() const {
    return uint64_t{mode} | uint64_t{coordinateSets} << 2 | uint64_t{lightCount} << 6 |
           uint64_t{lightTypes} << 10 | uint64_t{normalize} << 26 | uint64_t{localViewer} << 27 |
           uint64_t{specular} << 28 | uint64_t{fromVertex} << 29;
}

void GatherLights(const DeviceState& state, VertexUniforms* uniforms, VertexProgramKey* key) {
    // Both are rebuilt from scratch so lights from an earlier gather do not linger in the key.
    key->lightCount = 0;
    key->lightTypes = 0;
    float* out = uniforms->lights.data();
    for (const auto& [index, slot] : state.lights) {
        // Once kMaxActiveLights lights are stored, later enabled lights are skipped.
        if (!slot.enabled || key->lightCount == kMaxActiveLights)
            continue;
        const D3DLIGHT9& light = slot.light;
        // Lights are given in world space, so only the view transform brings them into camera
        // space.
        const D3DVECTOR position = Transform(light.Position, 1.0f, state.view);
        // A w of 0 drops the view's translation from the direction, and the result is renormalised
        // because the view may scale.
        const D3DVECTOR axis = Normalized(Transform(light.Direction, 0.0f, state.view));
        const D3DVECTOR towardsLight = Scale(axis, -1.0f);
        const bool noFactor =
            light.Attenuation0 == 0.0f && light.Attenuation1 == 0.0f && light.Attenuation2 == 0.0f;
        const float values[kLightVectors * 4] = {position.x,
                                                 position.y,
                                                 position.z,
                                                 0.0f,
                                                 towardsLight.x,
                                                 towardsLight.y,
                                                 towardsLight.z,
                                                 light.Range,
                                                 axis.x,
                                                 axis.y,
                                                 axis.z,
                                                 light.Falloff,
                                                 noFactor ? 1.0f : light.Attenuation0,
                                                 light.Attenuation1,
                                                 light.Attenuation2,
                                                 std::cos(light.Theta * 0.5f),
                                                 light.Ambient.r,
                                                 light.Ambient.g,
                                                 light.Ambient.b,
                                                 std::cos(light.Phi * 0.5f),
                                                 light.Diffuse.r,
                                                 light.Diffuse.g,
                                                 light.Diffuse.b,
                                                 0.0f,
                                                 light.Specular.r,
                                                 light.Specular.g,
                                                 light.Specular.b,
                                                 0.0f};
        // Writes this light's 28 floats at its base; the shader indexes them as described at
        // kLightVectors.
        std::copy(std::begin(values), std::end(values), out);
        out += kLightVectors * 4;
        // The type goes into the next free 2-bit field, whose position is the count before it is
        // incremented.
        key->lightTypes |= static_cast<uint16_t>(light.Type << (2 * key->lightCount));
        ++key->lightCount;
    }
    // Bumped on every gather, so Use re-uploads the lights even when their values did not change.
    ++uniforms->lightsVersion;
}

void GatherMaterial(const DeviceState& state, VertexUniforms* uniforms) {
    const D3DMATERIAL9& material = state.material;
    StoreColor(material.Diffuse, uniforms->material[0]);
    StoreColor(material.Ambient, uniforms->material[1]);
    StoreColor(material.Specular, uniforms->material[2]);
    StoreColor(material.Emissive, uniforms->material[3]);
    uniforms->material[4][0] = material.Power;
    // D3DCOLOR is ARGB, so red is bits 16-23 and alpha bits 24-31. A byte of 0x80 gives 128 / 255,
    // about 0.502.
    const D3DCOLOR ambient = state.render[D3DRS_AMBIENT];
    uniforms->material[5][0] = static_cast<float>((ambient >> 16) & 0xFF) / 255.0f;
    uniforms->material[5][1] = static_cast<float>((ambient >> 8) & 0xFF) / 255.0f;
    uniforms->material[5][2] = static_cast<float>(ambient & 0xFF) / 255.0f;
    uniforms->material[5][3] = static_cast<float>((ambient >> 24) & 0xFF) / 255.0f;
    // Tells Use that the material and global ambient changed since the last upload.
    ++uniforms->materialVersion;
}

void GatherScreen(const D3DVIEWPORT9& viewport, VertexUniforms* uniforms) {
    uniforms->screenToClip = ScreenPixelsToClip(viewport);
    ++uniforms->screenVersion;
}

void GatherPlacement(const DeviceState& state, const D3DVIEWPORT9& viewport,
                     VertexUniforms* uniforms) {
    // With row vectors, a point is multiplied by world and then view, so the product is in that
    // order.
    const D3DMATRIX worldView = MultiplyMatrices(state.world, state.view);
    uniforms->worldView = worldView;
    // Projection is applied last; the vertex program multiplies only by this combined matrix.
    uniforms->clipFromVertex = MultiplyMatrices(
        worldView, ProjectionWithPixelCentres(state.projection, viewport.Width, viewport.Height));
    // Normals go through the inverse transpose of the world-view matrix (the cofactors over
    // the determinant); a matrix that flattens space leaves no normals.
    const auto& m = worldView.m;
    // cofactor[i][j] is built from the cyclically next rows and columns, which gives the signed
    // 2x2 minor without a separate sign term.
    float cofactor[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            cofactor[i][j] = m[(i + 1) % 3][(j + 1) % 3] * m[(i + 2) % 3][(j + 2) % 3] -
                             m[(i + 1) % 3][(j + 2) % 3] * m[(i + 2) % 3][(j + 1) % 3];
    // Expanding along row 0 with its cofactors gives the determinant of the upper-left 3x3 part.
    const float determinant =
        m[0][0] * cofactor[0][0] + m[0][1] * cofactor[0][1] + m[0][2] * cofactor[0][2];
    // Dividing by the determinant keeps a uniform scale visible. For example, scale 2 gives
    // cofactors 4 and determinant 8, so normals halve, and N.L shrinks unless NORMALIZENORMALS is
    // set.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            uniforms->normalMatrix[i][j] =
                determinant != 0.0f ? cofactor[i][j] / determinant : 0.0f;
    ++uniforms->placementVersion;
}

void GatherLightingOptions(const DeviceState& state, const VertexLayout& layout,
                           VertexProgramKey* key) {
    const auto& rs = state.render;
    key->normalize = rs[D3DRS_NORMALIZENORMALS] != FALSE;
    key->localViewer = rs[D3DRS_LOCALVIEWER] != FALSE;
    key->specular = rs[D3DRS_SPECULARENABLE] != FALSE;
    // The vertex colour is the first vertex colour; a material colour taken from the second,
    // which this device's vertices never carry, or from a colour the vertex lacks, is the
    // material's own.
    const bool vertexColor = layout.diffuse && rs[D3DRS_COLORVERTEX];
    const auto from = [&](D3DRENDERSTATETYPE source, uint8_t bit) {
        return vertexColor && rs[source] == D3DMCS_COLOR1 ? bit : uint8_t{0};
    };
    key->fromVertex = from(D3DRS_DIFFUSEMATERIALSOURCE, VertexProgramKey::kFromDiffuse) |
                      from(D3DRS_AMBIENTMATERIALSOURCE, VertexProgramKey::kFromAmbient) |
                      from(D3DRS_EMISSIVEMATERIALSOURCE, VertexProgramKey::kFromEmissive) |
                      from(D3DRS_SPECULARMATERIALSOURCE, VertexProgramKey::kFromSpecular);
}

bool VertexPrograms::Create() {
    // The default key is the pre-transformed program with no texture coordinates.
    const Program program = Make(VertexProgramKey{});
    // The result is cached even if it failed, so Use returns false for it instead of building it
    // again.
    m_programs.emplace(VertexProgramKey{}.Packed(), program);
    return program.name != 0;
}

void VertexPrograms::Destroy() {
    for (const auto& [key, program] : m_programs)
        glDeleteProgram(program.name);
    m_programs.clear();
}

VertexPrograms::Program VertexPrograms::Make(const VertexProgramKey& key) {
    // The shader is created before the program so it can be attached before any status is checked.
    const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    const std::string source = ProgramSource(key);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    Program program;
    program.name = glCreateProgram();
    glAttachShader(program.name, shader);
    const bool compiled =
        Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "does not compile");
    if (compiled)
        glLinkProgram(program.name);
    // A shader still attached is only flagged for deletion and is freed together with its program.
    glDeleteShader(shader);
    if (!compiled || !Succeeded(program.name, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                                "does not link")) {
        // Returning a Program with name 0 marks the key as failed in the cache.
        glDeleteProgram(program.name);
        return {};
    }
    // Uniforms a program does not declare or use get location -1, and uploads to -1 are ignored by
    // OpenGL.
    program.clipFromVertex = glGetUniformLocation(program.name, "u_clipFromVertex");
    program.worldView = glGetUniformLocation(program.name, "u_worldView");
    program.normalMatrix = glGetUniformLocation(program.name, "u_normalMatrix");
    program.material = glGetUniformLocation(program.name, "u_material");
    program.lights = glGetUniformLocation(program.name, "u_lights");
    return program;
}

bool VertexPrograms::Use(const VertexProgramKey& key, const VertexUniforms& uniforms) {
    const uint64_t packed = key.Packed();
    auto found = m_programs.find(packed);
    if (found == m_programs.end())
        found = m_programs.emplace(packed, Make(key)).first;
    Program& program = found->second;
    if (!program.name)
        return false;
    glUseProgram(program.name);
    // Direct3D's row-vector matrices have OpenGL's column-major memory layout already.
    if (key.mode == VertexProgramKey::kPretransformed) {
        // Pre-transformed programs reuse placementVersion to track the screen version, since they
        // never read the placement matrices.
        if (program.placementVersion != uniforms.screenVersion) {
            glUniformMatrix4fv(program.clipFromVertex, 1, GL_FALSE, uniforms.screenToClip.m[0]);
            program.placementVersion = uniforms.screenVersion;
        }
        return true;
    }
    // A new program starts at version 0, so it receives every group once a Gather has bumped that
    // group's counter past 0.
    if (program.placementVersion != uniforms.placementVersion) {
        glUniformMatrix4fv(program.clipFromVertex, 1, GL_FALSE, uniforms.clipFromVertex.m[0]);
        if (key.mode == VertexProgramKey::kLit) {
            glUniformMatrix4fv(program.worldView, 1, GL_FALSE, uniforms.worldView.m[0]);
            // Row i of the cofactors is column i of the program's matrix.
            glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, uniforms.normalMatrix[0]);
        }
        program.placementVersion = uniforms.placementVersion;
    }
    if (key.mode != VertexProgramKey::kLit)
        return true;
    if (program.lightsVersion != uniforms.lightsVersion) {
        // Only lightCount * 7 vectors are sent, which matches the array size declared for this
        // key.
        if (key.lightCount > 0)
            glUniform4fv(program.lights, key.lightCount * kLightVectors, uniforms.lights.data());
        program.lightsVersion = uniforms.lightsVersion;
    }
    if (program.materialVersion != uniforms.materialVersion) {
        // All six material vectors go together, including power and global ambient.
        glUniform4fv(program.material, 6, uniforms.material[0]);
        program.materialVersion = uniforms.materialVersion;
    }
    return true;
}
