#pragma once

namespace editor {

class PaintEditorImageManager;

/// What the frame strip asks of the paint editor, which does it and then tells the strip to show it.
class PaintEditorImageSelectorListener {
public:
    virtual ~PaintEditorImageSelectorListener() = default;
    virtual void onEditImage(int id) = 0;
    /// `id` is that of the last frame not deleted, or -1.
    virtual void onImportImages(int id) = 0;
    virtual void onAnimateImages() = 0;
    virtual void onDeleteImage(int id) = 0;
    virtual void onRenameImage(int id) = 0;
    /// `position` counts deleted frames too.
    virtual void onDuplicateImage(int id, int position) = 0;
    /// `direction` is -1 (up) or +1 (down).
    virtual void onReorderImage(int id, int direction) = 0;
};

/// What the paint editor tells the frame strip.
class PaintEditorImageDataListener {
public:
    virtual ~PaintEditorImageDataListener() = default;
    /// Frames were added, removed, moved, renamed or chosen.
    virtual void onDataChanged(PaintEditorImageManager* manager) = 0;
    /// The frame being edited was drawn on.
    virtual void onCurrentSelectionChanged() = 0;
};

}
