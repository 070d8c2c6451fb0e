#include "editor/paint/PaintEditorImage.h"

#include <algorithm>

namespace editor {

PaintEditorImage::PaintEditorImage() : m_pSprite(engine::Sprite::create("blank.png")), m_sName("drawing") {}

PaintEditorImage::PaintEditorImage(engine::Sprite* sprite, std::string name, double cx, double cy, int canvasWidth,
                                   int canvasHeight)
    : m_pSprite(sprite),
      m_sName(std::move(name)),
      m_dCx(cx),
      m_dCy(cy),
      m_iCanvasWidth(canvasWidth),
      m_iCanvasHeight(canvasHeight) {}

PaintEditorImage::PaintEditorImage(const PaintEditorImage& other)
    : m_sName(other.m_sName + "1"), m_iCanvasWidth(other.m_iCanvasWidth), m_iCanvasHeight(other.m_iCanvasHeight) {
    if (other.m_pSprite) {
        m_pSprite = engine::Sprite::createWithTexture(other.m_pSprite->getTexture(), other.m_pSprite->getTextureRect());
    }
}

PaintEditorImage::~PaintEditorImage() = default;

void PaintEditorImage::setImage(engine::Sprite* sprite) {
    m_pSprite = sprite;
}

PaintEditorImage* PaintEditorImageManager::addImage(std::unique_ptr<PaintEditorImage> image) {
    if (image->getImageId() == -1) {
        image->setImageId(++m_iLastId);
    }
    m_vImages.push_back(std::move(image));
    return m_vImages.back().get();
}

PaintEditorImage* PaintEditorImageManager::getImageWithId(int id) const {
    for (const auto& image : m_vImages) {
        if (image->getImageId() == id) {
            return image.get();
        }
    }
    return nullptr;
}

PaintEditorImage* PaintEditorImageManager::getImageWithName(const std::string& name) const {
    for (const auto& image : m_vImages) {
        if (!image->isMarkedForDelete() && image->getName() == name) {
            return image.get();
        }
    }
    return nullptr;
}

int PaintEditorImageManager::indexOf(int id) const {
    for (size_t i = 0; i < m_vImages.size(); ++i) {
        if (m_vImages[i]->getImageId() == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PaintEditorImageManager::moveImage(int id, int index) {
    const int from = indexOf(id);
    if (from < 0 || index < 0 || index >= static_cast<int>(m_vImages.size())) {
        return;
    }
    std::unique_ptr<PaintEditorImage> image = std::move(m_vImages[from]);
    m_vImages.erase(m_vImages.begin() + from);
    m_vImages.insert(m_vImages.begin() + index, std::move(image));
}

void PaintEditorImageManager::setSelectedId(int id) {
    for (const auto& image : m_vImages) {
        image->setSelected(image->getImageId() == id);
    }
}

}
