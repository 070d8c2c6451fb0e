#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/render/GLObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

/// Pixels of the view, counted from its bottom left.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    PixelBox intersection(const PixelBox& other) const;
    bool operator==(const PixelBox&) const = default;
};

/// What a still picture (`Material::still`) looked like on the view, kept so that later frames that draw it the same
/// way copy those pixels one for one. A ground shrunk or stretched over the view costs a software renderer a filtered
/// read of several texels for each of its pixels; its copy costs one plain read.
///
/// The copy is exact: it is read back from the view right after the picture was drawn there, and drawn again with the
/// same corners, so that it covers the very same pixels, each showing the texel read from it. A copy is read back
/// when there is none yet, when the one kept has served, or when the picture was drawn the same way in the frame
/// before: a picture that moves in every frame is then not read back in every frame.
class ViewCopy {
public:
    /// All that decides the pixels of an opaque picture drawn on the view in place of what lay beneath.
    struct Draw {
        WeakRef<Texture> texture;
        TextureFilter filter = TextureFilter::Linear;
        TextureWrap wrap = TextureWrap::ClampToEdge;
        bool mipmapped = false;
        /// In the view's points, after the transform.
        Quad corners;
        Rect viewport;
        Size size;
        /// The pixels that it may change: the scissor's box, or the whole viewport.
        PixelBox clip;

        bool operator==(const Draw& other) const;
    };

    /// A copy that is one colour but for some boxes, as a ground mostly is, can be drawn as that colour with those
    /// boxes copied over it.
    struct Plain {
        Color color;
        /// In the view's pixels, within the copy's box; they may overlap.
        std::vector<PixelBox> rest;
        /// Pixels that are all of the colour.
        PixelBox plainCell;
    };

    /// Whether the copy kept is of `draw` over `box`, and can be drawn.
    bool isCopyOf(const Draw& draw, const PixelBox& box) const;
    /// Binds the copy to texture unit 0. Only after `isCopyOf`. `serving` says that it is drawn in the picture's
    /// place, rather than over the pixels just read back.
    void bind(bool serving);
    /// The texture coordinate that shows the pixel of the copy under this point of the view's pixels.
    Point texCoordAt(Point pixel) const;

    /// The view's pixels that the copy holds.
    const PixelBox& getBox() const { return m_box; }
    const std::optional<Plain>& getPlain() const { return m_plain; }

    /// `draw` has just been drawn on the view, covering pixels within `box`, and not from the copy. True when that
    /// was read back.
    bool drawn(const Draw& draw, const PixelBox& box);

    /// Lets go of a copy whose picture has gone.
    void forgetIfGone();
    void forget();

private:
    bool _readBack(const Draw& draw, const PixelBox& box);

    std::optional<Draw> m_copied;
    std::optional<Plain> m_plain;
    std::optional<Draw> m_lastDrawn;
    std::optional<GLObject> m_texture;
    PixelBox m_box;
    bool m_bServed = false;
};

}
