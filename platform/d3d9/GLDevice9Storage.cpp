// The OpenGL storage of the device's textures, surfaces, depth buffers and vertex and index
// buffers, and the copying of pixels into and out of it.
#include "platform/d3d9/GLDevice9.h"

#include "platform/d3d9/GLTranslate.h"

#include <algorithm>

// Reserves every mip level of a 2D texture without pixel data and returns its name, or 0 on
// failure.
GLuint GLDevice9::CreateColorStorage(D3DFORMAT format, UINT width, UINT height, UINT levels) {
    MakeCurrent();
    // Pending errors are drained first, so the check at the end sees only errors raised by this
    // allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Clamping the level range to exactly the levels allocated below lets the texture be complete
    // with them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1);
    // Each level halves both sides, but never below 1. For example, a 256x64 texture is 4x1 at
    // level 6 and 1x1 at level 8.
    for (UINT level = 0; level < levels; ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level),
                     static_cast<GLint>(GLColorInternalFormat(format)),
                     static_cast<GLsizei>(std::max(width >> level, 1u)),
                     static_cast<GLsizei>(std::max(height >> level, 1u)), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    ForgetStage(0); // bound on the active unit: the first, between draws
    // On failure the name is deleted, so the caller gets 0 and nothing leaks.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

// Depth storage is a renderbuffer. It uses the same error draining and the same 0-on-failure
// contract as colour storage.
GLuint GLDevice9::CreateDepthStorage(D3DFORMAT format, UINT width, UINT height) {
    MakeCurrent();
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, GLDepthInternalFormat(format),
                          static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    if (glGetError() != GL_NO_ERROR) {
        glDeleteRenderbuffers(1, &name);
        return 0;
    }
    return name;
}

// Name 0 means no storage and is ignored.
void GLDevice9::DeleteColorStorage(GLuint name) {
    if (!name)
        return;
    MakeCurrent();
    glDeleteTextures(1, &name);
    // OpenGL unbinds it from every unit, and may give its name to the next texture.
    for (DWORD unit = 0; unit < kMaxStages; ++unit)
        if (m_appliedStages[unit].texture == name)
            ForgetStage(unit);
}

void GLDevice9::DeleteDepthStorage(GLuint name) {
    if (!name)
        return;
    MakeCurrent();
    glDeleteRenderbuffers(1, &name);
}

// Name 0 generates a new buffer. Any other name has its contents replaced whole. The name is
// returned for the caller to keep.
GLuint GLDevice9::StoreBuffer(GLuint name, const void* data, UINT size) {
    MakeCurrent();
    if (!name)
        glGenBuffers(1, &name);
    // Draws bind the buffers they read themselves.
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), data, GL_STATIC_DRAW);
    return name;
}

void GLDevice9::DeleteBufferStorage(GLuint name) {
    if (!name)
        return;
    MakeCurrent();
    glDeleteBuffers(1, &name);
}

// The pitch is in bytes, and every colour texel here is four bytes, so pitch / 4 gives the row
// length in pixels. For example, a pitch of 1024 means rows of 256 pixels.
void GLDevice9::UploadColor(GLuint name, UINT level, const RECT& rect, const void* pixels,
                            INT pitch) {
    MakeCurrent();
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    // Resetting the row length to 0 makes later uploads read tightly packed rows again.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // This upload rebound the texture on the active unit, so that unit's remembered binding is
    // dropped.
    ForgetStage(0);
}

void GLDevice9::ReadColor(GLuint name, UINT level, const RECT& rect, void* pixels, INT pitch) {
    MakeCurrent();
    // The level is attached to the device's read framebuffer, and the rectangle is read from it
    // using the same pitch-to-row-length rule as UploadColor.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name,
                           static_cast<GLint>(level));
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
    glReadPixels(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

GLsync GLDevice9::FenceAfterCommands() {
    MakeCurrent();
    return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// A timeout of 0 polls without waiting. A timeout or a failed wait reads as not yet passed.
bool GLDevice9::Passed(GLsync fence) {
    MakeCurrent();
    const GLenum status = glClientWaitSync(fence, 0, 0);
    return status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED;
}

void GLDevice9::DeleteFence(GLsync fence) {
    // A null fence is ignored.
    if (!fence)
        return;
    MakeCurrent();
    glDeleteSync(fence);
}

// Blits one level's rectangle into another's through the read and copy framebuffers. When the
// rectangles differ in size the image is scaled, using a linear or nearest filter as asked.
void GLDevice9::CopyColor(GLuint from, UINT fromLevel, const RECT& fromRect, GLuint to,
                          UINT toLevel, const RECT& toRect, bool linear) {
    MakeCurrent();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from,
                           static_cast<GLint>(fromLevel));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_copyFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, to,
                           static_cast<GLint>(toLevel));
    // Both are stored with row 0 at the top.
    glBlitFramebuffer(fromRect.left, fromRect.top, fromRect.right, fromRect.bottom, toRect.left,
                      toRect.top, toRect.right, toRect.bottom, GL_COLOR_BUFFER_BIT,
                      linear ? GL_LINEAR : GL_NEAREST);
}
