// Reference counting shared by every resource of a device, with Direct3D 9's rules:
// - a resource made by a Create call counts its own references and holds one reference on its
//   device while the application holds any; the device's bindings (SetTexture,
//   SetRenderTarget, ...) pin it, so it lives on while bound even after its last Release;
// - a texture level counts on its texture: AddRef and Release of the level change the texture's
//   count, and pinning the level pins the texture;
// - the back buffer and the automatic depth buffer belong to the device: their AddRef and
//   Release change the device's count, and the references the application holds are counted so
//   that Reset can refuse while any are outstanding.
#pragma once

#include "platform/d3d9/D3D9Enums.h"

class GLDevice9;

class GLResource {
public:
    GLResource(const GLResource&) = delete;
    GLResource& operator=(const GLResource&) = delete;

    GLDevice9* Device() const { return m_device; }
    void Pin();
    void Unpin();
    // References the application holds on a resource that belongs to the device.
    ULONG OutstandingReferences() const { return m_references; }

protected:
    enum class Owner { Self, Container, Device };

    // A resource made by a Create call, counting itself; its pool decides whether it must be
    // released before Reset.
    GLResource(GLDevice9* device, D3DPOOL pool);
    // A part of a container, or a resource that belongs to the device.
    GLResource(GLDevice9* device, Owner owner, GLResource* container);
    virtual ~GLResource();

    ULONG AddRefResource();
    ULONG ReleaseResource();

private:
    GLDevice9* m_device;
    Owner m_owner;
    GLResource* m_container;
    D3DPOOL m_pool;
    ULONG m_references;
    ULONG m_pins = 0;
};
