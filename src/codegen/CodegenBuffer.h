#pragma once

// A growable run of bytes: the program image and the package that leave the phone for a board.

#include <cstdint>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Object.h"

class CodegenBuffer : public engine::Object {
public:
    static CodegenBuffer* create() { return engine::create<CodegenBuffer>(); }
    CodegenBuffer() { m_vBytes.reserve(kStep); }

    /// The buffer grows by doubling, so that writing an image takes time in proportion to its size.
    void addByte(uint8_t byte) { m_vBytes.push_back(byte); }
    /// Most significant byte first.
    void addWord(uint32_t word) {
        for (int shift = 24; shift >= 0; shift -= 8) addByte(static_cast<uint8_t>(word >> shift));
    }
    /// A new buffer with this one's bytes and then the other's; both stay as they are.
    CodegenBuffer* addBuffer(const CodegenBuffer* other) const;
    void appendBuffer(const CodegenBuffer* other);

    int getNumBytes() const { return static_cast<int>(m_vBytes.size()); }
    const uint8_t* getBytes() const { return m_vBytes.data(); }
    const std::vector<uint8_t>& bytes() const { return m_vBytes; }
    /// 0 outside the buffer.
    uint8_t operator[](int index) const {
        return index >= 0 && index < getNumBytes() ? m_vBytes[static_cast<size_t>(index)] : 0;
    }

private:
    static constexpr size_t kStep = 1024;
    std::vector<uint8_t> m_vBytes;
};
