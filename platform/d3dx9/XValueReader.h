// Reads the values of a .x data object in order, checking each one: its kind, its range, and
// that counts fit the values that follow, so that a malformed file gives a message naming the
// object and the line.
#pragma once

#include "platform/d3dx9/D3DXMath.h"
#include "platform/d3dx9/XFileTree.h"

#include <limits>
#include <string>
#include <vector>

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
