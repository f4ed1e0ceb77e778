#include "DrawFixture.h"

#include <chrono>
#include <thread>

namespace {

class QueryTest : public DrawTest {
protected:
    void TearDown() override {
        for (IDirect3DQuery9* query : {m_query, m_other})
            if (query)
                query->Release();
    }

    // The answer once it is there (GetData never waits: it is asked again until it is).
    static HRESULT Answer(IDirect3DQuery9* query, DWORD* count) {
        HRESULT hr = S_FALSE;
        for (int tries = 0; tries < 10000 && hr == S_FALSE; ++tries) {
            hr = query->GetData(count, sizeof *count, D3DGETDATA_FLUSH);
            if (hr == S_FALSE)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return hr;
    }

    IDirect3DQuery9* m_query = nullptr;
    IDirect3DQuery9* m_other = nullptr;
};

} // namespace

TEST_F(QueryTest, OcclusionQueriesCountThePixelsThatPassTheDepthTest) {
    IDirect3DDevice9* device = Device();
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &m_query), D3D_OK);
    EXPECT_EQ(m_query->GetType(), D3DQUERYTYPE_OCCLUSION);
    EXPECT_EQ(m_query->GetDataSize(), sizeof(DWORD));
    const struct {
        const char* name;
        float z;       // of the counted 20 x 10 rectangle, behind the wall from x = 110 on
        DWORD counted; // its pixels in front of what is there
    } cases[] = {
        {"in front of everything", 0.25f, 200},
        {"half behind the wall", 0.75f, 100},
        {"on the cleared depth: passes as less or equal", 1.0f, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTo(0xFF000000);
        DrawRect(110, 0, 640, 480, 0xFF0000FF, 0.5f);
        ASSERT_EQ(m_query->Issue(D3DISSUE_BEGIN), D3D_OK);
        DrawRect(100, 50, 120, 60, 0xFFFF0000, c.z);
        ASSERT_EQ(m_query->Issue(D3DISSUE_END), D3D_OK);
        // Drawing after the end is not counted.
        DrawRect(0, 0, 640, 480, 0xFF00FF00, 0);
        DWORD count = 0;
        ASSERT_EQ(Answer(m_query, &count), S_OK);
        EXPECT_EQ(count, c.counted);
        // The answer stays until the query is issued again; asking without room only tells.
        EXPECT_EQ(m_query->GetData(nullptr, 0, 0), S_OK);
    }
    // Points of one pixel count one each.
    ClearTo(0xFF000000);
    const ScreenVertex points[] = {
        {3, 4, 0, 1, 0xFFFFFFFF}, {5, 4, 0, 1, 0xFFFFFFFF}, {639, 479, 0, 1, 0xFFFFFFFF}};
    ASSERT_EQ(m_query->Issue(D3DISSUE_BEGIN), D3D_OK);
    EXPECT_EQ(Draw(kScreenFVF, D3DPT_POINTLIST, 3, points), D3D_OK);
    ASSERT_EQ(m_query->Issue(D3DISSUE_END), D3D_OK);
    DWORD count = 0;
    ASSERT_EQ(Answer(m_query, &count), S_OK);
    EXPECT_EQ(count, 3u);
}

TEST_F(QueryTest, QueriesRefuseWhatTheyCannotAnswer) {
    IDirect3DDevice9* device = Device();
    EXPECT_EQ(device->CreateQuery(D3DQUERYTYPE_EVENT, &m_query), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_query, nullptr);
    EXPECT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &m_query), D3D_OK);
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &m_other), D3D_OK);
    DWORD count = 0;
    // Nothing asked yet.
    EXPECT_EQ(m_query->GetData(&count, sizeof count, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_query->Issue(D3DISSUE_END), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_query->Issue(0), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_query->Issue(D3DISSUE_BEGIN), D3D_OK);
    // One query counts at a time; and counting is not answered.
    EXPECT_EQ(m_other->Issue(D3DISSUE_BEGIN), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_query->GetData(&count, sizeof count, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_query->Issue(D3DISSUE_END), D3D_OK);
    EXPECT_EQ(m_other->Issue(D3DISSUE_BEGIN), D3D_OK);
    EXPECT_EQ(m_other->Issue(D3DISSUE_END), D3D_OK);
    // Room for the answer or none at all, and no flags but the flush.
    EXPECT_EQ(m_query->GetData(&count, 2, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_query->GetData(nullptr, sizeof count, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_query->GetData(&count, sizeof count, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(Answer(m_query, &count), S_OK);
    EXPECT_EQ(count, 0u);
}
