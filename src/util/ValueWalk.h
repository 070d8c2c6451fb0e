#pragma once

#include <unordered_map>

#include "util/BlockValue.h"

namespace runtime {

/// Keeps a recursive walk over a value finite. Lists and objects are shared, so one can contain itself, nest deeper
/// than the stack allows, or hold the same one twice on each of fifty levels.
///
///     if (const auto visit = walk.enter(list)) { ...its items... } else { ...treat it as nil... }
class ValueWalk {
public:
    static constexpr int kMaxDepth = 1000;

    /// Lasts while a list or an object is being walked. False when the walk must stay out of it.
    class Visit {
    public:
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;
        ~Visit();

        explicit operator bool() const { return m_pWalk != nullptr; }

    private:
        friend class ValueWalk;
        Visit(ValueWalk* walk, bool* onPath) : m_pWalk(walk), m_pOnPath(onPath) {}

        ValueWalk* m_pWalk;
        bool* m_pOnPath;
    };

    [[nodiscard]] Visit enter(const BlockValue& collection);

private:
    std::unordered_map<const BlockValue::Payload*, bool> m_onPath;  // has a key for each one met so far
    size_t m_iRepeatedItems = 0;
    int m_iDepth = 0;
};

}
