#pragma once

#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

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
    Size getOriginalSize() const { return m_rect.size; }

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    Texture* getTexture() const { return m_pTexture; }

    bool hasOpacity() const override { return true; }

protected:
    void drawSelf() override;
    std::optional<Rect> getDrawBounds() const override { return Rect({}, getContentSize()); }

private:
    Ref<Texture> m_pTexture;
    Rect m_rect;
    Rect m_capInsets;
};

}
