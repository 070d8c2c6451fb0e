#pragma once

#include <string>
#include <string_view>

/// Something that can be read aloud, and that silences the voice-over when the user's attention moves on.
class VexlorUIAccessibility {
public:
    virtual ~VexlorUIAccessibility() = default;

    /// The clip plays only when this is set.
    void setIsAccessibilityElement(bool isElement) { m_bAccessibilityElement = isElement; }
    bool isAccessibilityElement() const { return m_bAccessibilityElement; }

    void setAccessibilityAudio(std::string_view path) { m_sAccessibilityAudio = path; }
    const std::string& accessibilityAudio() const { return m_sAccessibilityAudio; }

    /// These play the clip, if there is one. A node that mixes this in overrides `onEnter` and calls both.
    void onEnter() const { replay(); }
    void replay() const;

    // These fade out whatever clip is playing.
    static void onDialogShow();
    static void onFlashAnimationShow();
    static void onVexlorLayerExit();
    /// Stops it at once.
    static void onProjectEditorDIYFocusLost();

private:
    std::string m_sAccessibilityAudio;
    bool m_bAccessibilityElement = false;
};
