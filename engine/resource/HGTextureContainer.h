// The texture cache: one record per image file name (compared byte by byte, case-sensitive)
// with the cells of the .tdf file beside the image. Textures are made in the managed pool; they
// follow the device: released with the device's objects and loaded again into their records
// when the objects are made again. Records stay valid until FinalCleanup.
//
// A cell table (.tdf) is the image's name up to its last "." followed by ".tdf": every four
// lines (left, top, right, bottom, each read as atoi reads it) make one cell, a cell cut short
// by the end of the file taking 0 for the rest.
#pragma once

#include "engine/core/HGDeviceObject.h"
#include "engine/render/HGTexture.h"
#include "platform/classlib/CCriticalSection.h"
#include "platform/classlib/CString.h"

#include <map>
#include <memory>

class HGTextureContainer : public HGDeviceObject {
public:
    // lock is the application's critical section, held around the look-ups and the insert
    // (NULL: no lock). Textures are made on the application's device.
    HGTextureContainer(void* owner, CCriticalSection* lock);
    ~HGTextureContainer() override;

    // The record of the image, loading it first when needed; NULL (and nothing kept) when the
    // file cannot be opened. An image that cannot be decoded is reported
    // ("HGTextureContainer::GetTexture failed. (<name>)") and kept as a record without a
    // texture, with the cells of its .tdf or one empty cell.
    HGTexture* GetTexture(const CString& name);
    // Empties cells and reads the image's .tdf into it: 1 when there was one, else 0.
    static int32_t LoadCells(const CString& imageName, std::vector<HGTextureCell>& cells);

    // Loads every record's image again (and gives a record without cells its default cell).
    uint32_t InitDeviceObjects() override;
    // Releases every texture; records and cells stay.
    uint32_t DeleteDeviceObjects() override;
    // Frees every record and empties the cache.
    uint32_t FinalCleanup() override;

private:
    // Reads and decodes the image into the record's texture (released first); false when the
    // file cannot be opened.
    static bool LoadImage(const CString& name, HGTexture& record);
    // Gives a record without cells one: the whole level-0 image, or an empty cell when there
    // is no texture.
    static void AddDefaultCell(HGTexture& record);
    static void ReleaseTexture(HGTexture& record);

    class ScopedLock;

    CCriticalSection* m_pLock;
    std::map<CString, std::unique_ptr<HGTexture>> m_mapTextures;
};
