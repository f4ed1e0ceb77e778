/*
 * Maps image names to records of a texture and its cells. GetTexture looks up a name under the
 * lock, loads a missing image with the lock released, and then inserts under the lock again.
 * Loading runs in this order: LoadImage reads the whole file into memory and decodes it, LoadCells
 * reads the .tdf beside it, and AddDefaultCell adds a whole-image cell when the .tdf gave none.
 * Records outlive the device: their textures are released and reloaded by name.
 */
#include "engine/resource/HGTextureContainer.h"

#include "engine/core/HGFailureText.h"
#include "engine/core/HGFile.h"
#include "engine/render/HGRenderDevice.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CArchive.h"
#include "platform/d3dx9/D3DXTexture.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// atoi, saturating where atoi's result is undefined.
int32_t ToInt(const CString& text) {
    // Base 10, skipping leading spaces; text with no digits gives 0.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // For example, "3000000000" becomes INT32_MAX and "-3000000000" becomes INT32_MIN.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// Holds the cache's lock, when it has one, for a scope.
class HGTextureContainer::ScopedLock {
public:
    explicit ScopedLock(CCriticalSection* lock) : m_pLock(lock) {
        if (m_pLock)
            m_pLock->Lock();
    }
    ~ScopedLock() {
        if (m_pLock)
            m_pLock->Unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CCriticalSection* m_pLock;
};

HGTextureContainer::HGTextureContainer(void* owner, CCriticalSection* lock)
    : HGDeviceObject(owner), m_pLock(lock) {}

HGTextureContainer::~HGTextureContainer() {
    FinalCleanup();
}

HGTexture* HGTextureContainer::GetTexture(const CString& name) {
    {
        // The lock ends with this block, so the slow file load below runs without holding it.
        ScopedLock lock(m_pLock);
        const auto found = m_mapTextures.find(name);
        if (found != m_mapTextures.end())
            return found->second.get();
    }
    auto record = std::make_unique<HGTexture>();
    // LoadImage returns false only when the file cannot be opened; a decoding failure still yields
    // a record.
    if (!LoadImage(name, *record))
        return nullptr;
    LoadCells(name, record->m_vecCells);
    AddDefaultCell(*record);

    ScopedLock lock(m_pLock);
    // try_emplace leaves record untouched when the name is already present.
    const auto [entry, inserted] = m_mapTextures.try_emplace(name, std::move(record));
    // Another caller inserted the same name while this one was loading; this copy's texture is
    // released, and the record already in the map is returned.
    if (!inserted)
        ReleaseTexture(*record);
    return entry->second.get();
}

int32_t HGTextureContainer::LoadCells(const CString& imageName, std::vector<HGTextureCell>& cells) {
    cells.clear();
    const size_t dot = imageName.rfind('.');
    // For example, "ui/a.b.png" gives "ui/a.b.tdf". A name with no dot gives just ".tdf".
    const CString tdfName = (dot == CString::npos ? CString() : imageName.substr(0, dot)) + ".tdf";
    std::unique_ptr<CFile> file(HGFile::CreateFileObject(tdfName));
    if (!file)
        return 0;
    if (!HGFile::IsWithinLimit(*file, HGFile::MAX_TEXT_SIZE)) {
        // Read as if there were none: one cell covers the whole picture.
        AfxMessageBox(FileFailureText("HGTextureContainer::LoadCells failed.", tdfName).c_str());
        return 0;
    }
    CArchive archive(file.get(), CArchive::load, 4096);
    CString line;
    while (archive.ReadString(line)) {
        // The first line of each group is left. The loop reads top, right and bottom in that
        // order, and any it cannot read stay 0. For example, six lines give two cells, the second
        // {l, t, 0, 0}.
        HGTextureCell cell{ToInt(line), 0, 0, 0};
        for (int32_t* value : {&cell.top, &cell.right, &cell.bottom}) {
            if (!archive.ReadString(line))
                break;
            *value = ToInt(line);
        }
        // A cell cut short by the end of the file is still kept.
        cells.push_back(cell);
    }
    return 1;
}

bool HGTextureContainer::LoadImage(const CString& name, HGTexture& record) {
    ReleaseTexture(record);
    std::unique_ptr<CFile> file(HGFile::CreateFileObject(name));
    if (!file)
        return false;
    // A file beyond the limit is not read (its cause stays the last error text).
    const bool within = HGFile::IsWithinLimit(*file, HGFile::MAX_FILE_SIZE);
    // A file beyond the limit gets an empty buffer, so nothing is read from it.
    std::vector<BYTE> bytes(within ? static_cast<size_t>(file->GetLength()) : 0);
    // The vector is shrunk to the bytes actually read, so a short read leaves only what arrived.
    bytes.resize(file->Read(bytes.data(), static_cast<UINT>(bytes.size())));
    file.reset();

    D3DXIMAGE_INFO info;
    // Within the limit, the error text is cleared or set to the empty-file cause. Beyond it, the
    // text stays as the limit check left it.
    if (within)
        SetLastErrorText(bytes.empty() ? "the file is empty" : "");
    // Empty data skips decoding with a failure code, so the report below still runs.
    HRESULT hr = bytes.empty() ? D3DXERR_INVALIDDATA
                               : D3DXGetImageInfoFromFileInMemory(
                                     bytes.data(), static_cast<UINT>(bytes.size()), &info);
    // The texture keeps the file's own mip level count.
    if (SUCCEEDED(hr))
        hr = D3DXCreateTextureFromFileInMemoryEx(
            GetRenderDevice(), bytes.data(), static_cast<UINT>(bytes.size()), D3DX_DEFAULT,
            D3DX_DEFAULT, info.MipLevels, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
            D3DX_DEFAULT, 0, nullptr, nullptr, &record.m_pTexture);
    if (FAILED(hr))
        AfxMessageBox(FileFailureText("HGTextureContainer::GetTexture failed.", name).c_str());
    // The result is true even after a decoding failure, so the caller keeps a record whose texture
    // may be NULL.
    return true;
}

void HGTextureContainer::AddDefaultCell(HGTexture& record) {
    if (!record.m_vecCells.empty())
        return;
    D3DSURFACE_DESC desc{};
    // Without a texture, desc stays zeroed and the cell becomes {0, 0, 0, 0}.
    if (record.m_pTexture)
        record.m_pTexture->GetLevelDesc(0, &desc);
    record.m_vecCells.push_back(
        {0, 0, static_cast<int32_t>(desc.Width), static_cast<int32_t>(desc.Height)});
}

void HGTextureContainer::ReleaseTexture(HGTexture& record) {
    if (record.m_pTexture) {
        record.m_pTexture->Release();
        // NULL after release makes a second call do nothing, for example FinalCleanup after
        // DeleteDeviceObjects.
        record.m_pTexture = nullptr;
    }
}

uint32_t HGTextureContainer::InitDeviceObjects() {
    ScopedLock lock(m_pLock);
    for (auto& [name, record] : m_mapTextures) {
        // The result is ignored: a file gone since the first load leaves the record without a
        // texture.
        LoadImage(name, *record);
        // Only records with no cells get one, so a default cell sized from the earlier texture is
        // kept as it was.
        AddDefaultCell(*record);
    }
    return 0;
}

uint32_t HGTextureContainer::DeleteDeviceObjects() {
    ScopedLock lock(m_pLock);
    for (auto& entry : m_mapTextures)
        ReleaseTexture(*entry.second);
    return 0;
}

uint32_t HGTextureContainer::FinalCleanup() {
    ScopedLock lock(m_pLock);
    for (auto& entry : m_mapTextures)
        ReleaseTexture(*entry.second);
    m_mapTextures.clear();
    return 0;
}
