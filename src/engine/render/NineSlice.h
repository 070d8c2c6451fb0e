#pragma once

#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// The picture of a frame and its stretched centre, without a node: for a node that draws frames of its own.
struct SlicedPicture {
    Ref<Texture> texture;
    /// The part of the picture to use, in pixels from its top left.
    Rect rect;
    /// The stretched centre, from the top left of `rect`.
    Rect capInsets;

    /// With the rules of `NineSlice` for an empty or oversized `rect` and `capInsets`. Empty without a texture.
    static SlicedPicture of(Texture* texture, const Rect& rect = {}, const Rect& capInsets = {});
    /// Stretched over `area` of the current node's space; `color` is premultiplied.
    void draw(const Rect& area, Color color) const;
};

/// A frame of any size from one picture: the corners keep their size, and the edges and the centre stretch.
/// The anchor starts at the centre and the size at that of the picture. The parts are no children.
///
/// `rect` is the part of the picture to use, in pixels from its top left; an empty one means all of it. `capInsets` is
/// the stretched centre, from the top left of `rect`; an empty one means the middle third. Both are cut to fit.
/// Borders shrink when the frame is too small for them.
class NineSlice : public Node {
public:
    /// Null when the picture is missing or broken.
    static NineSlice* create(std::string_view file, const Rect& rect = {}, const Rect& capInsets = {});

    NineSlice();
    bool initWithFile(std::string_view file, const Rect& rect = {}, const Rect& capInsets = {});
    bool initWithTexture(Texture* texture, const Rect& rect = {}, const Rect& capInsets = {});

    /// The preferred size is the content size.
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const { return m_picture.rect.size; }

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_picture.capInsets; }
    Texture* getTexture() const { return m_picture.texture; }

    bool hasOpacity() const override { return true; }

protected:
    void drawSelf() override;
    std::optional<Rect> getDrawBounds() const override { return Rect({}, getContentSize()); }

private:
    SlicedPicture m_picture;
};

}
