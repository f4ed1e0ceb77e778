// The cell through which users reach a cached model. The mesh cache hands out the holder and
// keeps the model in it: the model is dropped while the device's objects are deleted (the
// holder then holds NULL) and loaded into the same holder again, so users keep the holder
// and read the model through it each time.
#pragma once

#include "engine/motion/CD3DXObject.h"

#include <memory>

class HGMeshHolder {
public:
    CD3DXObject* GetMesh() const { return m_pMesh.get(); }

    std::unique_ptr<CD3DXObject> m_pMesh;
};
