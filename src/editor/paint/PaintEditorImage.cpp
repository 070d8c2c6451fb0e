/*
 * Keeps the paint editor's list of frames and answers questions about it by walking the list in
 * order. Two ways of counting run side by side: positions in the full list, which inserting and
 * reordering use, and indexes that skip the frames marked for delete, which suit what is shown.
 * Ids come from a rising counter and stay with their frame, so an id still finds it after the list
 * has been reordered. List entries are dereferenced without a check, so none may be null.
 */
#include "editor/paint/PaintEditorImage.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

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
    // The id stays -1, so the manager can still give the copy one of its own. The copy also gets
    // its own sprite over the same texture and rectangle, so a later setImage on one frame leaves
    // the other's picture alone.
    if (other.m_pSprite) {
        m_pSprite = engine::Sprite::createWithTexture(other.m_pSprite->getTexture(), other.m_pSprite->getTextureRect());
    }
}

PaintEditorImage::~PaintEditorImage() = default;

void PaintEditorImage::setImage(engine::Sprite* sprite) {
    m_pSprite = sprite;
}

void PaintEditorImage::initImageId(int id) {
    // -1 stands for "no id yet". A second call is logged and the first id stays.
    if (m_iImageId != -1) {
        engine::log("Something unauthorized is trying to change the image id");
        return;
    }
    m_iImageId = id;
}

PaintEditorImageManager::PaintEditorImageManager(std::vector<std::unique_ptr<PaintEditorImage>> images)
    : m_vImages(std::move(images)) {
    for (size_t i = 0; i < m_vImages.size(); ++i) {
        m_vImages[i]->initImageId(static_cast<int>(i));
    }
    // Three frames bear the ids 0 to 2, so the next one added gets 3. With an empty list the
    // counter starts at 0 and the first frame added gets 1.
    m_iLastId = m_vImages.empty() ? 0 : static_cast<int>(m_vImages.size()) - 1;
}

int PaintEditorImageManager::getNotDeletedImagesCount() const {
    return static_cast<int>(std::count_if(m_vImages.begin(), m_vImages.end(),
                                          [](const auto& image) { return !image->isMarkedForDelete(); }));
}

PaintEditorImage* PaintEditorImageManager::getNotDeletedImageAt(int index) const {
    for (const auto& image : m_vImages) {
        // The index drops only on frames that are not marked, because the mark is tested first.
        // With A, B (marked), C and index 1, A lowers it to 0, B is passed over and C is returned.
        // An index that is negative or too large ends in null.
        if (!image->isMarkedForDelete() && index-- == 0) {
            return image.get();
        }
    }
    return nullptr;
}

// The inverse of getNotDeletedImageAt. A marked frame gives -1 just as an unknown id does.
int PaintEditorImageManager::findNotDeletedIndexById(int id) const {
    int index = 0;
    for (const auto& image : m_vImages) {
        if (image->isMarkedForDelete()) {
            continue;
        }
        if (image->getImageId() == id) {
            return index;
        }
        ++index;
    }
    return -1;
}

PaintEditorImage* PaintEditorImageManager::findImage(int id) const {
    for (const auto& image : m_vImages) {
        if (image->getImageId() == id) {
            return image.get();
        }
    }
    return nullptr;
}

PaintEditorImage* PaintEditorImageManager::findImage(const std::string& name) const {
    for (const auto& image : m_vImages) {
        if (!image->isMarkedForDelete() && image->getName() == name) {
            return image.get();
        }
    }
    return nullptr;
}

int PaintEditorImageManager::findIndexById(int id) const {
    for (size_t i = 0; i < m_vImages.size(); ++i) {
        if (m_vImages[i]->getImageId() == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first frame flagged as selected wins, without a look at its delete mark. When none is
// flagged, the first unmarked frame stands in, though its flag is not set; -1 means there is no
// such frame either.
int PaintEditorImageManager::findSelectedImageId() const {
    for (const auto& image : m_vImages) {
        if (image->isSelected()) {
            return image->getImageId();
        }
    }
    const PaintEditorImage* first = getNotDeletedImageAt(0);
    return first ? first->getImageId() : -1;
}

void PaintEditorImageManager::setSelectedId(int id) {
    for (const auto& image : m_vImages) {
        // One pass both sets and clears, so no earlier selection survives. An id that is not in
        // the list leaves nothing selected.
        image->setSelected(image->getImageId() == id);
    }
}

bool PaintEditorImageManager::hasBlankCostumes() const {
    return std::any_of(m_vImages.begin(), m_vImages.end(),
                       [](const auto& image) { return image->isBlank() && !image->isMarkedForDelete(); });
}

bool PaintEditorImageManager::hasNonBlankCostume() const {
    return getFirstSelectableImage() != nullptr;
}

PaintEditorImage* PaintEditorImageManager::getFirstSelectableImage() const {
    for (const auto& image : m_vImages) {
        if (image->shouldBeSaved()) {
            return image.get();
        }
    }
    return nullptr;
}

bool PaintEditorImageManager::isUniqueName(const std::string& name) const {
    return findImage(name) == nullptr;
}

// Lengthens the name until no other unmarked frame bears it: beside "cat" and "cat1", a new "cat"
// becomes "cat1" and then "cat11". The frame itself is left out of the comparison, and names of
// marked frames count as free.
void PaintEditorImageManager::_ensureUniqueName(PaintEditorImage* image) const {
    std::string name = image->getName();
    const auto taken = [&] {
        for (const auto& other : m_vImages) {
            if (other.get() != image && !other->isMarkedForDelete() && other->getName() == name) {
                return true;
            }
        }
        return false;
    };
    while (taken()) {
        name += "1";
    }
    image->setName(name);
}

// Takes over the frame, which must not have an id yet: initImageId would refuse the new one, and
// the id returned here would not be the frame's.
int PaintEditorImageManager::addPaintEditorImage(std::unique_ptr<PaintEditorImage> image) {
    const int id = ++m_iLastId;
    image->initImageId(id);
    _ensureUniqueName(image.get());
    m_vImages.push_back(std::move(image));
    return id;
}

int PaintEditorImageManager::addBlankPaintEditorImage() {
    auto image = std::make_unique<PaintEditorImage>();
    image->setOriginalFilePath(engine::FileUtils::sharedInstance()->fullPathForFilename("blank.png"));
    return addPaintEditorImage(std::move(image));
}

int PaintEditorImageManager::deleteImage(int id) {
    const int position = findIndexById(id);
    if (position < 0) {
        return -1;
    }
    m_vImages[position]->setMarkedForDelete(true);
    // findSelectedImageId does not look at delete marks, so the flag has to go along with the
    // mark.
    m_vImages[position]->setSelected(false);
    // The search may start at the frame's own position because it is already marked. In A, B, C,
    // deleting B selects C; deleting C finds nothing further on, and the backward loop below
    // selects B.
    for (int i = position; i < static_cast<int>(m_vImages.size()); ++i) {
        if (!m_vImages[i]->isMarkedForDelete()) {
            m_vImages[i]->setSelected(true);
            return m_vImages[i]->getImageId();
        }
    }
    for (int i = position; i >= 0; --i) {
        if (!m_vImages[i]->isMarkedForDelete()) {
            m_vImages[i]->setSelected(true);
            return m_vImages[i]->getImageId();
        }
    }
    return -1;
}

int PaintEditorImageManager::duplicateImage(int id, int position) {
    PaintEditorImage* source = findImage(id);
    if (!source) {
        return -1;
    }
    auto copy = std::make_unique<PaintEditorImage>(*source);
    const int copyId = ++m_iLastId;
    copy->initImageId(copyId);
    _ensureUniqueName(copy.get());
    // The selection moves from the source to the copy.
    source->setSelected(false);
    copy->setSelected(true);
    // The position counts marked frames too, and one equal to the list's size appends.
    position = std::clamp(position, 0, static_cast<int>(m_vImages.size()));
    m_vImages.insert(m_vImages.begin() + position, std::move(copy));
    return copyId;
}

void PaintEditorImageManager::performReorderOperation(int position, int delta) {
    const int count = static_cast<int>(m_vImages.size());
    if (position < 0 || position >= count) {
        return;
    }
    // A move past either end stops at that end.
    const int target = std::clamp(position + delta, 0, count - 1);
    if (target > position) {
        // Moves one frame and shifts those between by one, keeping their order. In A, B, C, D,
        // position 1 with delta 2 gives A, C, D, B; position 2 with delta -2 takes the other
        // branch and gives C, A, B, D.
        std::rotate(m_vImages.begin() + position, m_vImages.begin() + position + 1, m_vImages.begin() + target + 1);
    } else if (target < position) {
        std::rotate(m_vImages.begin() + target, m_vImages.begin() + position, m_vImages.begin() + position + 1);
    }
}

void PaintEditorImageManager::markAllForDeletion() {
    for (const auto& image : m_vImages) {
        image->setMarkedForDelete(true);
    }
}

}
