#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace editor {

/// One frame of the paint editor: a costume of an actor, or a scene of the stage.
class PaintEditorImage {
public:
    /// A new drawing: "blank.png", named "drawing".
    PaintEditorImage();
    PaintEditorImage(engine::Sprite* sprite, std::string name, double cx, double cy, int canvasWidth, int canvasHeight);
    /// A duplicate: the name gains "1"; the canvas size and the picture are copied, nothing else.
    explicit PaintEditorImage(const PaintEditorImage& other);
    virtual ~PaintEditorImage();

    engine::Sprite* getSprite() const { return m_pSprite.get(); }
    void setImage(engine::Sprite* sprite);
    const std::string& getName() const { return m_sName; }
    void setName(std::string name) { m_sName = std::move(name); }
    /// The image file the frame came from.
    const std::string& getOriginalFilePath() const { return m_sOriginalFilePath; }
    void setOriginalFilePath(std::string path) { m_sOriginalFilePath = std::move(path); }
    /// The newest snapshot file of the frame, which holds its pixels; empty while none exists.
    const std::string& getFilePath() const { return m_sFilePath; }
    void setFilePath(std::string path) { m_sFilePath = std::move(path); }
    const std::string& getSavedFilePath() const { return m_sSavedFilePath; }
    void setSavedFilePath(std::string path) { m_sSavedFilePath = std::move(path); }
    double getCx() const { return m_dCx; }
    double getCy() const { return m_dCy; }
    void setCxCy(double cx, double cy) {
        m_dCx = cx;
        m_dCy = cy;
    }
    int getImageId() const { return m_iImageId; }
    /// Given once; later calls are refused.
    void initImageId(int id);
    /// The frame selector reuses its cards by this tag.
    int getTag() const { return 1; }
    bool shouldBeSaved() const { return !m_bBlank && !m_bMarkedForDelete; }
    void setCanvasDimensions(int width, int height) {
        m_iCanvasWidth = width;
        m_iCanvasHeight = height;
    }
    int getCanvasWidth() const { return m_iCanvasWidth; }
    int getCanvasHeight() const { return m_iCanvasHeight; }
    bool isSelected() const { return m_bSelected; }
    void setSelected(bool selected) { m_bSelected = selected; }
    bool isMarkedForDelete() const { return m_bMarkedForDelete; }
    void setMarkedForDelete(bool marked) { m_bMarkedForDelete = marked; }
    bool isBlank() const { return m_bBlank; }
    void setIsBlank(bool blank) { m_bBlank = blank; }

private:
    engine::Ref<engine::Sprite> m_pSprite;
    std::string m_sName;
    std::string m_sOriginalFilePath;
    std::string m_sFilePath;
    std::string m_sSavedFilePath;
    double m_dCx = 0;
    double m_dCy = 0;
    int m_iImageId = -1;
    int m_iCanvasWidth = -1;
    int m_iCanvasHeight = -1;
    bool m_bSelected = false;
    bool m_bMarkedForDelete = false;
    bool m_bBlank = false;
};

/// The frames of the paint editor, in list order. Deleting only marks a frame, so that undo can bring it back; views
/// that the child sees skip the marked frames, while ids and positions count them.
class PaintEditorImageManager {
public:
    /// Gives the frames the ids 0, 1, 2, ...
    explicit PaintEditorImageManager(std::vector<std::unique_ptr<PaintEditorImage>> images = {});

    const std::vector<std::unique_ptr<PaintEditorImage>>& getImages() const { return m_vImages; }
    size_t getImagesCount() const { return m_vImages.size(); }
    int getNotDeletedImagesCount() const;
    PaintEditorImage* getNotDeletedImageAt(int index) const;
    int findNotDeletedIndexById(int id) const;
    /// Marked or not.
    PaintEditorImage* findImage(int id) const;
    /// The first frame not marked for delete of exactly that name.
    PaintEditorImage* findImage(const std::string& name) const;
    int findIndexById(int id) const;
    int findSelectedImageId() const;
    void setSelectedId(int id);
    bool hasBlankCostumes() const;
    bool hasNonBlankCostume() const;
    PaintEditorImage* getFirstSelectableImage() const;
    bool isUniqueName(const std::string& name) const;

    /// Appends the frame with a new id and a name no other frame bears; gives the id.
    int addPaintEditorImage(std::unique_ptr<PaintEditorImage> image);
    int addBlankPaintEditorImage();
    /// Marks the frame deleted and gives the id of the frame to show next, or -1.
    int deleteImage(int id);
    /// Inserts a copy at `position` of the full list and gives its id.
    int duplicateImage(int id, int position);
    /// Moves the frame at `position` by `delta` places, within the list.
    void performReorderOperation(int position, int delta);
    void markAllForDeletion();

private:
    void _ensureUniqueName(PaintEditorImage* image) const;

    std::vector<std::unique_ptr<PaintEditorImage>> m_vImages;
    int m_iLastId = 0;
};

}
