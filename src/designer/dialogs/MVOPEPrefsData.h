#pragma once

namespace editor {

/// The three settings of a project that its preferences dialog edits.
struct MVOPEPrefsData {
    MVOPEPrefsData() = default;
    MVOPEPrefsData(bool levels, bool uiSounds, bool lineEditing)
        : m_bLevels(levels), m_bUISounds(uiSounds), m_bLineEditing(lineEditing) {}

    bool operator==(const MVOPEPrefsData&) const = default;

    bool m_bLevels = false;      ///< the project has several levels
    bool m_bUISounds = true;     ///< buttons click
    bool m_bLineEditing = true;  ///< code shows as lines of text
};

/// Told of the values when the user applies them.
class MVOProjectEditorPrefsDialogListener {
public:
    virtual ~MVOProjectEditorPrefsDialogListener() = default;
    virtual void onProjectEditorPrefsDialogApply(MVOPEPrefsData data) = 0;
};

}
