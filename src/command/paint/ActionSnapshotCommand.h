#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "command/SnapshotCommand.h"

namespace command {

class PaintSnapshotTarget;

enum class ActionSnapshotType : int32_t {
    Drawing = 0,        ///< after a drawing or editing action on the canvas
    CostumeSwitch = 1,  ///< before an action, when the canvas shows another frame than the last snapshot
    FrameDeleted = 2,   ///< after a frame was deleted
};

/// One state of the paint editor's history: the canvas pixels, kept in a raw file once executed, with the frame's
/// name, the set and order of frames, and where the frame's content came from before.
class ActionSnapshotCommand : public SnapshotCommand {
public:
    /// Takes the canvas bytes, `byteCount` of them.
    ActionSnapshotCommand(int frameId, std::unique_ptr<uint8_t[]> bytes, int64_t byteCount);
    ~ActionSnapshotCommand() override;

    void setPreviousFilePathAndPosition(std::string path, float cx, float cy);
    const std::string& getPreviousFilePath() const { return m_sPreviousFilePath; }
    float getPreviousCx() const { return m_fPreviousCx; }
    float getPreviousCy() const { return m_fPreviousCy; }

    void setType(ActionSnapshotType type) { m_type = type; }
    ActionSnapshotType getType() const { return m_type; }
    bool shouldPerformSpecialRedo() const { return m_type == ActionSnapshotType::Drawing; }
    bool isSwitch() const { return m_type == ActionSnapshotType::CostumeSwitch; }

    void setPaintEditor(PaintSnapshotTarget* editor) { m_pEditor = editor; }
    PaintSnapshotTarget* getPaintEditor() const { return m_pEditor; }
    int getFrameId() const { return m_iFrameId; }
    void setUndoId(unsigned id) override { m_iUndoId = id; }
    /// The folder of the history that numbers it, ending in a slash; its file is named there by the undo id.
    void setFolder(std::string folder) { m_sFolder = std::move(folder); }
    unsigned getUndoId() const { return m_iUndoId; }
    /// Empty until the command has a folder.
    std::string _getFilePath() const;

    /// Writes the canvas to the snapshot file and records the editor's state. When the file cannot be written
    /// completely nothing is recorded and `isStored` is false.
    void execute() override;
    bool isStored() const override { return m_bStored; }
    void restoreSnapshot() override;
    bool restore() override;
    void restorePreviousFilePath();
    /// Deletes the snapshot file.
    void releaseStorage() override;

    const std::vector<int>& getDataSnapshot() const { return m_vDataSnapshot; }
    void debugDump() const;

private:
    int m_iFrameId;
    std::unique_ptr<uint8_t[]> m_pBytes;
    int64_t m_iByteCount;
    std::vector<int> m_vDataSnapshot;
    std::string m_sNameSnapshot;
    std::string m_sPreviousFilePath;
    float m_fPreviousCx = 0;
    float m_fPreviousCy = 0;
    int m_iReorderSnapshot = -1;
    ActionSnapshotType m_type = ActionSnapshotType::Drawing;
    unsigned m_iUndoId = 0;
    std::string m_sFolder;
    bool m_bStored = false;
    PaintSnapshotTarget* m_pEditor = nullptr;
};

}
