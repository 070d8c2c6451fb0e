#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "widgets/indicators/BlockingOverlay.h"

namespace engine {
class Label;
}

/// Blocks the screen while the app waits for something, and can say what for.
class Spinner : public BlockingOverlay {
public:
    /// Replaces any spinner on `parent`, or on the running scene for null. Null when there is neither.
    static Spinner* showSpinner(Node* parent = nullptr);
    /// Null means the parent that was last shown on, or else the running scene.
    static void hideSpinner(Node* parent = nullptr);

    static Spinner* create(std::string_view text = {}) { return engine::create<Spinner>(text); }
    using BlockingOverlay::init;
    bool init(std::string_view text);

    /// From any thread. Its first 255 bytes show within a tenth of a second.
    void setStatus(std::string_view status);
    void updateStatus();

private:
    static inline std::mutex progressMutex;
    static inline engine::WeakRef<Node> m_pLastParent;

    std::string m_sStatus;  // guarded by progressMutex
    Node* m_pWheel = nullptr;
    engine::Label* m_pLabel = nullptr;
};
