#pragma once

#include "command/Command.h"

namespace command {

/// A command that keeps the whole state it leaves behind, so that undo restores the snapshot below it.
class SnapshotCommand : public Command {
public:
    bool isSnapshotCommand() const override { return true; }
    void setUndoId(unsigned id) override { m_iUndoId = id; }
    unsigned getUndoId() const { return m_iUndoId; }

    void restoreSnapshot() override { restore(); }
    /// False when the snapshot could not be read; nothing has changed then.
    virtual bool restore() { return false; }
    /// False when `execute` could not keep the snapshot, which is then not worth recording.
    virtual bool isStored() const { return true; }

private:
    unsigned m_iUndoId = 0;
};

}
