#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Menu;
class MenuItem;
}

namespace editor {

class PianoKeyboardKey;

class PianoKeyboardListener {
public:
    virtual ~PianoKeyboardListener() = default;
    virtual void onPianoKeySelected(int note) = 0;
    virtual bool isPianoKeyInView(engine::MenuItem* key) = 0;
};

/// The 128 playable keys, with the rest of the top octave shown as inactive. Knows nothing of sounds or sockets.
class PianoKeyboard : public engine::Node {
public:
    static constexpr int kNotes = 128;

    static PianoKeyboard* create(int note) { return engine::create<PianoKeyboard>(note); }
    using Node::init;
    bool init(int note);

    /// Not kept alive.
    void setListener(PianoKeyboardListener* listener) { m_pListener = listener; }
    float getPageWidth() const { return m_fPageWidth; }
    float getViewWidth() const { return m_fViewWidth; }
    void setKeyboardTouchEnabled(bool enabled);
    void onMenuItemActivated(engine::MenuItem* item);

    /// Null for a note that has no key.
    PianoKeyboardKey* getKey(int note) const;
    int getSelectedNote() const { return m_iSelected; }

    static bool isBlackKey(int note) { return ((1354 >> (note % 12)) & 1) != 0; }

private:
    engine::Menu* m_pWhiteMenu = nullptr;
    engine::Menu* m_pBlackMenu = nullptr;
    std::vector<PianoKeyboardKey*> m_vKeys;
    PianoKeyboardListener* m_pListener = nullptr;
    float m_fPageWidth = 0;
    float m_fViewWidth = 0;
    int m_iSelected = -1;
};

}
