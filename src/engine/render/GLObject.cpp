/*
 * Creates, names and deletes GL objects for the context that is current. Each object remembers the
 * context number it was made under, and a name counts only while that number matches `g_context`.
 * Numbering starts at 1, so a new object, at 0, is empty.
 */
#include "engine/render/GLObject.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

/// Counts the contexts that the process has had.
unsigned g_context = 1;

}

void GLObject::contextLost() {
    ++g_context;
}

GLObject::~GLObject() {
    // After a context loss the old number could belong to another object by now, so it is not
    // deleted.
    if (!getName()) return;
    switch (m_kind) {
        case Kind::Texture: glDeleteTextures(1, &m_iName); break;
        case Kind::Buffer: glDeleteBuffers(1, &m_iName); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &m_iName); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &m_iName); break;
        case Kind::Program: glDeleteProgram(m_iName); break;
    }
}

bool GLObject::ensure() {
    if (getName()) return false;
    // A stale name would otherwise pass as current if GL generated none.
    m_iName = 0;
    m_iContext = g_context;
    switch (m_kind) {
        case Kind::Texture: glGenTextures(1, &m_iName); break;
        case Kind::Buffer: glGenBuffers(1, &m_iName); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &m_iName); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &m_iName); break;
        case Kind::Program: m_iName = glCreateProgram(); break;
    }
    return m_iName != 0;
}

unsigned GLObject::getName() const {
    return m_iContext == g_context ? m_iName : 0;
}

}
