/*
 * Implements the reference counting and pinning declared in GLResource.h. Self-owned resources
 * count for themselves. Container-owned ones forward every call to their container. Device-owned
 * ones keep a tally of the application's references and pass each change on to the device's count.
 * Deletion happens either at the last Release or at the last Unpin, whichever comes second.
 */
#include "platform/d3d9/GLResource.h"

#include "platform/d3d9/GLDevice9.h"

// A created resource starts with one reference and holds one on its device. It also tells the
// device its pool, and the destructor reports the same pool back.
GLResource::GLResource(GLDevice9* device, D3DPOOL pool)
    : m_device(device), m_owner(Owner::Self), m_container(nullptr), m_pool(pool), m_references(1) {
    m_device->AddRef();
    m_device->ResourceCreated(m_pool);
}

GLResource::GLResource(GLDevice9* device, Owner owner, GLResource* container)
    : m_device(device), m_owner(owner), m_container(container), m_pool(D3DPOOL_DEFAULT),
      m_references(0) {}

GLResource::~GLResource() {
    if (m_owner == Owner::Self)
        m_device->ResourceDestroyed(m_pool);
}

ULONG GLResource::AddRefResource() {
    switch (m_owner) {
    case Owner::Container:
        return m_container->AddRefResource();
    case Owner::Device:
        ++m_references;
        return m_device->AddRef();
    case Owner::Self:
        break;
    }
    return ++m_references;
}

ULONG GLResource::ReleaseResource() {
    switch (m_owner) {
    case Owner::Container:
        return m_container->ReleaseResource();
    case Owner::Device:
        if (m_references == 0)
            return 0;
        --m_references;
        return m_device->Release();
    case Owner::Self:
        break;
    }
    // Releasing at zero returns 0 and changes nothing.
    if (m_references == 0)
        return 0;
    const ULONG left = --m_references;
    if (left == 0) {
        GLDevice9* device = m_device;
        // A pinned resource outlives its last Release, and Unpin deletes it later. The device is
        // released only after the delete, so the device still exists while the object is
        // destroyed.
        if (m_pins == 0)
            delete this; // while the device, and its GL context, still live
        device->Release();
    }
    return left;
}

void GLResource::Pin() {
    if (m_owner == Owner::Container)
        m_container->Pin();
    else if (m_owner == Owner::Self)
        ++m_pins;
}

void GLResource::Unpin() {
    if (m_owner == Owner::Container) {
        m_container->Unpin();
    } else if (m_owner == Owner::Self && m_pins > 0) {
        // The last Unpin deletes the resource only if the application holds no references. A
        // device-owned resource ignores pins.
        if (--m_pins == 0 && m_references == 0)
            delete this;
    }
}
