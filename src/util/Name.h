#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Counted.h"

namespace runtime {

/// The name of a variable or function, or a key of an object. Equal texts share one record, so names compare as
/// pointers; the record goes with the last name that uses it. Main thread only.
class Name {
public:
    Name() = default;
    Name(std::string_view text);
    Name(const std::string& text) : Name(std::string_view(text)) {}
    Name(const char* text) : Name(std::string_view(text)) {}

    const std::string& str() const;
    bool empty() const { return !m_pRecord; }
    bool operator==(const Name&) const = default;

    /// The same for equal names, and different for others, while they live.
    uintptr_t id() const { return reinterpret_cast<uintptr_t>(m_pRecord.get()) / alignof(std::max_align_t); }

private:
    struct Record : engine::Counted {
        explicit Record(std::string_view text) : text(text) {}
        ~Record();

        const std::string text;
    };
    struct Records;

    engine::CountedRef<Record> m_pRecord;  // null for the empty text
};

}
