#pragma once

namespace editor {

/// The UI multiplier: every size in the interface is points times this. Set once, before the first screen.
class RenderConstants {
public:
    static constexpr int kTabletMultiplier = 2;
    static constexpr int kPhoneMultiplier = 3;

    static int getMultiplier() { return m_iMultiplier; }
    static void setMultiplier(int multiplier) { m_iMultiplier = multiplier; }

private:
    static inline int m_iMultiplier = kTabletMultiplier;
};

}
