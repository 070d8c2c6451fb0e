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

/// Tells apart what a GL object draws: it is renewed whenever that may change, and no two are ever alike in a process.
/// A frame drawn again can then be compared by its stamps with the frame before, whatever lay at which address.
class LookStamp {
public:
    LookStamp() : m_iValue(next()) {}
    LookStamp(const LookStamp&) = delete;
    LookStamp& operator=(const LookStamp&) = delete;

    void renew() { m_iValue = next(); }
    uint64_t get() const { return m_iValue; }

private:
    static uint64_t next() {
        static uint64_t s_last = 0;
        return ++s_last;
    }

    uint64_t m_iValue;
};

}
