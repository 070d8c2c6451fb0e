/*
 * Joins byte runs: addBuffer fills a fresh buffer through two appendBuffer calls, and a null other
 * adds nothing.
 */
#include "codegen/CodegenBuffer.h"

#include <algorithm>

CodegenBuffer* CodegenBuffer::addBuffer(const CodegenBuffer* other) const {
    CodegenBuffer* joined = create();
    joined->appendBuffer(this);
    joined->appendBuffer(other);
    return joined;
}

void CodegenBuffer::appendBuffer(const CodegenBuffer* other) {
    if (!other) return;
    const size_t needed = m_vBytes.size() + other->m_vBytes.size();
    // Doubling keeps repeated appends from reallocating each time: at a capacity of 1024, needing
    // 1100 reserves 2048, while needing 3000 reserves 3000.
    if (needed > m_vBytes.capacity()) m_vBytes.reserve(std::max(needed, 2 * m_vBytes.capacity()));
    const std::vector<uint8_t> copy = other->m_vBytes;  // the other may be this one
    m_vBytes.insert(m_vBytes.end(), copy.begin(), copy.end());
}
