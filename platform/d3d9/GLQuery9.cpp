/*
 * Occlusion queries built on one OpenGL query object each. The device's CountingQuery slot names
 * the query now counting, so only one can be building at a time. Issue moves a query from building
 * to issued, and GetData polls for the count and keeps it. The destructor ends a running count, so
 * the device's slot is never left naming a deleted query.
 */
#include "platform/d3d9/GLQuery9.h"

#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/GLDevice9.h"

#include <cstring>

// Queries live through a reset, as managed resources do.
GLQuery9::GLQuery9(GLDevice9* device) : GLResource(device, D3DPOOL_MANAGED) {
    device->MakeCurrent();
    glGenQueries(1, &m_glName);
}

GLQuery9::~GLQuery9() {
    Device()->MakeCurrent();
    if (m_state == State::Building)
        EndCounting();
    glDeleteQueries(1, &m_glName);
}

void GLQuery9::EndCounting() {
    glEndQuery(GL_SAMPLES_PASSED);
    Device()->CountingQuery() = nullptr;
}

HRESULT GLQuery9::Issue(DWORD dwIssueFlags) {
    GLDevice9* device = Device();
    // Beginning a query that is already building ends its count and starts it afresh. Beginning
    // while another query is counting is refused.
    if (dwIssueFlags == D3DISSUE_BEGIN) {
        if (device->CountingQuery() && device->CountingQuery() != this)
            return D3DERR_INVALIDCALL;
        device->MakeCurrent();
        if (m_state == State::Building)
            EndCounting();
        glBeginQuery(GL_SAMPLES_PASSED, m_glName);
        device->CountingQuery() = this;
        m_state = State::Building;
        return D3D_OK;
    }
    // D3DISSUE_END is accepted only while building. Any other flag value is an invalid call.
    if (dwIssueFlags != D3DISSUE_END || m_state != State::Building)
        return D3DERR_INVALIDCALL;
    device->MakeCurrent();
    EndCounting();
    m_state = State::Issued;
    m_answered = false;
    return D3D_OK;
}

HRESULT GLQuery9::GetData(void* pData, DWORD dwSize, DWORD dwGetDataFlags) {
    // Size 0 only asks whether the answer is ready. A nonzero size must be exactly sizeof(DWORD),
    // with a buffer to write into.
    if ((dwGetDataFlags & ~D3DGETDATA_FLUSH) != 0 || (dwSize != 0 && dwSize != GetDataSize()) ||
        (dwSize != 0 && !pData) || m_state != State::Issued)
        return D3DERR_INVALIDCALL;
    GLDevice9* device = Device();
    // A device that is not operational reports loss even when the answer is already kept.
    if (!device->Operational())
        return D3DERR_DEVICELOST;
    // Once the result has been available, it is kept, and later calls do not ask OpenGL again.
    if (!m_answered) {
        device->MakeCurrent();
        if (dwGetDataFlags & D3DGETDATA_FLUSH)
            glFlush();
        GLuint available = GL_FALSE;
        glGetQueryObjectuiv(m_glName, GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available)
            return S_FALSE;
        GLuint count = 0;
        glGetQueryObjectuiv(m_glName, GL_QUERY_RESULT, &count);
        m_count = count;
        m_answered = true;
    }
    if (dwSize != 0)
        std::memcpy(pData, &m_count, sizeof m_count);
    return S_OK;
}
