#pragma once

#include <cstdint>

namespace engine {

/// Owns the name of one GL object. The name is forgotten, not deleted, when the context that made it is lost.
class GLObject {
public:
    enum class Kind : uint8_t { Texture, Buffer, Framebuffer, Renderbuffer, Program };

    /// Makes every `GLObject` empty.
    static void contextLost();

    explicit GLObject(Kind kind) : m_kind(kind) {}
    GLObject(const GLObject&) = delete;
    GLObject& operator=(const GLObject&) = delete;
    ~GLObject();

    /// Makes the object unless it exists in this context. True when it is new, and so has to be filled.
    bool ensure();
    /// 0 when there is no object.
    unsigned getName() const;

private:
    unsigned m_iName = 0;
    unsigned m_iContext = 0;
    Kind m_kind;
};

}
