// Occlusion queries, counted by OpenGL's samples-passed query. A query is signaled when made,
// building between D3DISSUE_BEGIN and D3DISSUE_END, and issued after: its answer comes once the
// drawing before the end is done, and is read without waiting for it. OpenGL counts for one
// query at a time, so a second query cannot begin while one is building.
#pragma once

#include "platform/d3d9/GLHeaders.h"
#include "platform/d3d9/GLResource.h"
#include "platform/d3d9/IDirect3DQuery9.h"

class GLQuery9 final : public IDirect3DQuery9, public GLResource {
public:
    explicit GLQuery9(GLDevice9* device);
    ~GLQuery9() override;

    ULONG AddRef() override { return AddRefResource(); }
    ULONG Release() override { return ReleaseResource(); }
    D3DQUERYTYPE GetType() override { return D3DQUERYTYPE_OCCLUSION; }
    DWORD GetDataSize() override { return sizeof(DWORD); }
    HRESULT Issue(DWORD dwIssueFlags) override;
    HRESULT GetData(void* pData, DWORD dwSize, DWORD dwGetDataFlags) override;

private:
    enum class State { Signaled, Building, Issued };

    void EndCounting();

    GLuint m_glName = 0;
    State m_state = State::Signaled;
    // The answer, once OpenGL gave it.
    bool m_answered = false;
    DWORD m_count = 0;
};
