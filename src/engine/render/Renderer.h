#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/GLObject.h"
#include "engine/render/Material.h"
#include "engine/render/ViewCopy.h"

namespace engine {

class Image;
class RenderTarget;

/// Collects geometry and sends it to GL in as few draws as it can. All drawing goes through here; nothing else calls GL
/// to draw. Without a GL context it draws nothing. Main thread only.
///
/// Geometry is given in the current space, which inside `Node::draw` is the node's own. Points are the units of the
/// current target: world coordinates on screen, pixels from the bottom left in a render texture.
class Renderer {
public:
    struct Statistics {
        size_t draws = 0;
        size_t triangles = 0;
        /// Draws of still pictures that copied what they showed before (`ViewCopy`).
        size_t copies = 0;
        /// Of those, the copies drawn as their one colour with only the rest copied over it.
        size_t plainCopies = 0;
        /// Still pictures read back from the view, to be copied later.
        size_t readBacks = 0;
        /// The frame was held back and showed what the frame before it showed: nothing of it was sent.
        bool kept = false;
    };

    static Renderer* sharedInstance();
    Renderer();
    ~Renderer();

    void drawQuad(const Material& material, const Quad& quad) { drawQuads(material, std::span(&quad, 1)); }
    void drawQuads(const Material& material, std::span<const Quad> quads);
    /// Three vertices for each triangle.
    void drawTriangles(const Material& material, std::span<const Vertex> vertices);
    /// Sends off what has been collected.
    void flush();

    /// From the current space to points.
    const Transform& getTransform() const { return m_transform; }
    void setTransform(const Transform& transform) { m_transform = transform; }
    /// How many pixels of the target a unit of the current space covers, along its longer axis.
    float getPixelsPerUnit() const;

    /// The box that drawing is cut to, in points; nothing when the scissor is off. See `ScissorScope`.
    const std::optional<Rect>& getScissor() const { return m_surface.scissor; }
    void setScissor(const std::optional<Rect>& box);
    /// The part of the target that can be drawn on, in points.
    Rect getVisibleArea() const;

    /// Starts a frame on the view: all of it black, with `size` points laid over the pixels of `viewport`. A frame
    /// that nobody will see does all the same but leave the view black: what it draws into render targets is drawn.
    void beginFrame(Size frameSize, const Rect& viewport, Size size, bool seen = true);
    /// The same for a view that shows its last frame until it is handed another. What is drawn on the view is held
    /// back until `endFrame`, and sent only if it differs from what the last frame that was sent showed: a stage or a
    /// screen that stands still then costs no filling of pixels, which on a software renderer is most of a frame.
    /// Whatever GL is asked for beside drawing on the view (a render target, a read of pixels, a mask) first sends
    /// what was held, and the rest of the frame is drawn as it comes.
    void beginHeldFrame(Size frameSize, const Rect& viewport, Size size);
    /// Ends the frame. False when it was held back and showed what the last frame sent showed: nothing was sent, and
    /// the view need not be handed a new frame.
    bool endFrame();
    /// The next held frame is sent whatever it shows: what the view showed may be gone, as from a window uncovered.
    void forgetShownFrame();
    /// Comes before any change to how what is drawn from then on looks, beyond the geometry and materials given here:
    /// a value of a program, the filtering of a texture. What was collected, and what a frame held back, goes first.
    void beforeDrawingChanges();

    /// Draws into `target` from now on, untransformed and unclipped, until the matching `popTarget`.
    void pushTarget(RenderTarget& target);
    void popTarget();
    /// Fills the target, within the scissor, with this colour as it stands.
    void clear(ColorF color);
    /// Premultiplied RGBA of the current target, bottom row first. `x` and `y` are pixels from its bottom left; what
    /// lies outside it is transparent. Empty for a size that no image may have.
    std::vector<uint8_t> readPixels(int x, int y, int width, int height);

    /// Drawing between `beginMask` and `endMask` shapes a mask instead of showing. From then until `popMask`, only what
    /// is inside it is drawn, or outside it when inverted. Masks nest. With an `alphaThreshold` below 1, only
    /// fragments above that alpha belong to the mask.
    void beginMask(bool inverted, float alphaThreshold);
    void endMask();
    void popMask();

    /// Forgets all that was made in the previous GL context.
    void contextLost();

    /// Whether the renderer of this name (GL's `GL_RENDERER`) fills pixels on the processor. There a still picture is
    /// drawn from a copy of what it showed, which saves nearly all that the frame costs; on a graphics processor the
    /// copy would only cost memory and a wait for the read back, and pictures are drawn as they are.
    static bool fillsOnTheProcessor(std::string_view renderer);

    /// Since the frame began.
    const Statistics& getStatistics() const { return m_statistics; }

private:
    /// The view or a render target, and how it is being drawn on.
    struct Surface {
        Ref<RenderTarget> target;  // null for the view
        Size pixels;
        Rect viewport;
        Size size;
        std::optional<Rect> scissor;
        int maskDepth = 0;
        bool shapingMask = false;
        bool erasingMask = false;
        bool testsAlpha = false;
    };

    struct SuspendedSurface {
        Surface surface;
        Transform transform;
    };

    /// One clear or one draw of a frame on the view held back, and what decides the pixels that it gives.
    struct HeldSend {
        bool clears = false;
        ColorF color;
        BlendFunc blend;
        bool still = false;
        bool opaque = true;
        uint64_t texture = 0;
        uint64_t program = 0;
        std::optional<Rect> scissor;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        /// Until it is sent.
        Ref<Texture> heldTexture;
        Ref<ShaderProgram> heldProgram;

        bool showsAlike(const HeldSend& other) const;
    };

    struct HeldFrame {
        Size pixels;
        Rect viewport;
        Size size;
        std::vector<HeldSend> sends;

        bool showsAlike(const HeldFrame& other) const;
    };

    void _startFrame(Size frameSize, const Rect& viewport, Size size, bool seen);
    void _hold();
    /// Forgets the geometry collected, and its material, once sent or held.
    void _emptyCollected();
    /// Sends what the frame held back, and draws the rest of it as it comes.
    void _sendHeld();
    void _send(std::vector<HeldSend>& sends);
    void _clear(ColorF color);
    bool _changesNothing(const Material& material) const;
    bool _coversWhatLiesBeneath() const;
    void _reserve(const Material& material, size_t vertexCount);
    void _append(const Vertex& vertex);
    void _submit();
    std::optional<ViewCopy::Draw> _stillDraw(PixelBox& box) const;
    void _drawFromCopy(ViewCopy& copy, bool serving, const Transform& projection);
    bool _drawPlainCopy(ViewCopy& copy, const Transform& projection);
    /// Each box whole, in one colour or from the copy.
    void _drawPixelBoxes(std::span<const PixelBox> boxes, Color color, const ViewCopy* copy);
    /// From the points of the surface to its pixels.
    Point _pixelOf(Point point) const;
    ShaderProgram* _chooseProgram() const;
    void _uploadGeometry();
    void _bindSurface();
    void _applySurfaceState();
    void _applyScissor();
    /// In the pixels of the surface; nothing when the scissor is off.
    std::optional<PixelBox> _scissorBox() const;
    void _applyMask();
    void _coverSurface();

    Surface m_surface;
    std::vector<SuspendedSurface> m_vSuspended;
    Transform m_transform;
    int m_iViewFramebuffer = 0;
    bool m_bViewSeen = true;
    /// Nothing has been drawn on the view since it was cleared whole, in this colour.
    bool m_bViewUntouched = false;
    Color m_viewClear;

    Material m_material;
    Ref<Texture> m_pHeldTexture;
    Ref<ShaderProgram> m_pHeldProgram;
    std::vector<Vertex> m_vVertices;
    std::vector<uint16_t> m_vIndices;
    bool m_bOpaqueColours = true;  ///< of all the vertices collected

    Ref<Texture> m_pWhite;
    GLObject m_vertexBuffer{GLObject::Kind::Buffer};
    GLObject m_indexBuffer{GLObject::Kind::Buffer};
    Statistics m_statistics;
    /// For the first still pictures of each frame on the view, in order.
    std::array<ViewCopy, 2> m_stillCopies;
    size_t m_iStillDraws = 0;
    /// `fillsOnTheProcessor` of the context's renderer, once asked.
    std::optional<bool> m_copiesStill;
    /// The frame being held back, and the last that was held and then sent: what the view shows.
    std::optional<HeldFrame> m_holding;
    std::optional<HeldFrame> m_shown;
};

/// Enters a space inside the current one for as long as it lives.
class TransformScope {
public:
    explicit TransformScope(const Transform& inner)
        : m_renderer(*Renderer::sharedInstance()), m_outer(m_renderer.getTransform()) {
        m_renderer.setTransform(m_outer * inner);
    }
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;
    ~TransformScope() { m_renderer.setTransform(m_outer); }

private:
    Renderer& m_renderer;
    Transform m_outer;
};

/// Cuts drawing to a rectangle, within any cut already in force, for as long as it lives. Nodes outside it are culled.
///
/// The rectangle is in the current space: the parent's in an override of `Node::visit`, the node's own in
/// `visitContents` and `draw`. So it is right under scaled ancestors and in render textures too.
class ScissorScope {
public:
    explicit ScissorScope(const Rect& rect);
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;
    ~ScissorScope();

private:
    std::optional<Rect> m_outer;
};

}
