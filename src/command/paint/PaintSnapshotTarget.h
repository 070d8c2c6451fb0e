#pragma once

#include <string>
#include <vector>

namespace command {

/// What a paint snapshot restores into: the paint editor, seen from below.
class PaintSnapshotTarget {
public:
    virtual ~PaintSnapshotTarget() = default;

    /// The frame on the canvas takes `path` as its newest pixels and a new image cropped from the canvas.
    virtual void updateImageData(int frameId, const std::string& path) = 0;
    /// The ids of the frames not marked for deletion, in list order.
    virtual std::vector<int> takeDataSnapshot() = 0;
    virtual std::string takeNameSnapshot() = 0;
    virtual int takeReorderSnapshot() = 0;

    virtual void switchToCostumeWithId(int frameId) = 0;
    virtual void restoreDrawing(const std::string& path, int frameId) = 0;
    virtual void restoreDataSnapshot(const std::vector<int>& ids, int frameId) = 0;
    virtual void restoreNameSnapshot(const std::string& name, int frameId) = 0;
    virtual void restoreReorderSnapshot(int index, int frameId) = 0;
    virtual void restoreComplete() = 0;
    virtual void restorePreviousFilePathAndPosition(const std::string& path, int frameId, double cx, double cy) = 0;

    /// True while a frame names `path` as its pixels, so that the file must stay.
    virtual bool isSnapshotFileInUse(const std::string& path) const = 0;
};

}
