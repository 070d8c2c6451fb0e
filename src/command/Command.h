#pragma once

#include <string_view>

namespace command {

/// Something that can be done, and perhaps undone. A one-shot command overrides only `execute`.
class Command {
public:
    virtual ~Command() = default;

    virtual void execute() {}
    virtual std::string_view getDisplayName() const { return "Command"; }
    virtual void undo() {}
    virtual void redo() {}

    // For the histories that keep whole snapshots.
    virtual bool isSnapshotCommand() const { return false; }
    virtual void setUndoId(unsigned /*id*/) {}
    virtual void restoreSnapshot() {}
    virtual void releaseStorage() {}

    virtual bool shouldCoalesceIfSameType() const { return false; }
};

}
