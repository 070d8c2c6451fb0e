#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {

constexpr size_t kMaxVertices = std::numeric_limits<uint16_t>::max();
constexpr GLuint kAllStencilBits = 0xFF;

/// In the order of `BlendFactor`.
constexpr GLenum kBlendFactors[] = {
    GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};

struct Attribute {
    GLint components;
    GLenum type;
    size_t offset;
};

/// In the order of their indices in every program.
constexpr Attribute kAttributes[] = {
    {2, GL_FLOAT, offsetof(Vertex, position)},
    {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
    {2, GL_FLOAT, offsetof(Vertex, texCoord)},
};

/// Vertices are compared by their bytes, which are those that GL is given.
static_assert(sizeof(Vertex) == 2 * sizeof(Point) + sizeof(Color) && std::is_trivially_copyable_v<Vertex>);

template <class T>
bool sameBytes(const std::vector<T>& one, const std::vector<T>& other) {
    return one.size() == other.size() &&
           (one.empty() || std::memcmp(one.data(), other.data(), one.size() * sizeof(T)) == 0);
}

bool sameColor(const ColorF& one, const ColorF& other) {
    return one.r == other.r && one.g == other.g && one.b == other.b && one.a == other.a;
}

GLenum toGL(BlendFactor factor) {
    return kBlendFactors[static_cast<size_t>(factor)];
}

/// The pixel edge nearest to `fraction` of the way along a span of pixels, and within it even for NaN.
GLint pixelAt(float fraction, float start, float length) {
    return static_cast<GLint>(std::lround(start + std::fmin(std::fmax(fraction, 0.f), 1.f) * length));
}

/// A still picture is copied from the view only where it covers this much of it: a ground, not an actor.
constexpr float kLeastCopiedShare = 0.25f;

/// Null when there is no GL context.
ShaderProgram* builtInProgram(std::string_view key) {
    ShaderProgram* program = ShaderCache::sharedInstance()->programForKey(key);
    return program->isValid() ? program : nullptr;
}

void setColorWriting(bool enabled) {
    glColorMask(enabled, enabled, enabled, enabled);
}

void setStencil(GLenum test, int reference, GLenum whenPassed) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(test, reference, kAllStencilBits);
    glStencilOp(GL_KEEP, GL_KEEP, whenPassed);
}

}

Renderer* Renderer::sharedInstance() {
    return &immortal<Renderer>();
}

Renderer::Renderer()
    : m_pWhite(makeRef<Texture>(1, 1, [] {
          return Image::fromPixels(1, 1, {255, 255, 255, 255}, AlphaMode::Premultiplied);
      })) {}

Renderer::~Renderer() = default;

void Renderer::contextLost() {
    GLObject::contextLost();
    m_holding.reset();
    m_shown.reset();
    for (ViewCopy& copy : m_stillCopies) copy.forget();
    m_copiesStill.reset();
    m_vVertices.clear();
    m_vIndices.clear();
    m_iViewFramebuffer = 0;
    _bindSurface();
}

bool Renderer::fillsOnTheProcessor(std::string_view renderer) {
    static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast", "SwiftShader",
                                                               "lavapipe"};
    return std::ranges::any_of(kSoftware, [&](std::string_view name) { return renderer.find(name) != renderer.npos; });
}

// Geometry

void Renderer::drawQuads(const Material& material, std::span<const Quad> quads) {
    if (_changesNothing(material)) return;
    for (const Quad& quad : quads) {
        _reserve(material, quad.size());
        const size_t first = m_vVertices.size();
        for (const size_t corner : {0, 1, 2, 0, 2, 3}) m_vIndices.push_back(static_cast<uint16_t>(first + corner));
        for (const Vertex& vertex : quad) _append(vertex);
    }
}

void Renderer::drawTriangles(const Material& material, std::span<const Vertex> vertices) {
    if (_changesNothing(material)) return;
    for (; vertices.size() >= 3; vertices = vertices.subspan(3)) {
        _reserve(material, 3);
        for (const Vertex& vertex : vertices.first(3)) {
            m_vIndices.push_back(static_cast<uint16_t>(m_vVertices.size()));
            _append(vertex);
        }
    }
}

/// A clear picture through the standard program is transparent wherever it lands, and a blend that keeps what lies
/// beneath then keeps all of it: such a draw is left out, which on a software driver saves filling every pixel that it
/// covers (a stage without a background costume has one over the whole canvas). A mask being shaped takes the shape
/// of what is drawn, seen or not.
bool Renderer::_changesNothing(const Material& material) const {
    if (!material.texture || !material.texture->isClear() || material.program || m_surface.shapingMask) return false;
    const BlendFactor kept = material.blend.destination;
    return kept == BlendFactor::One || kept == BlendFactor::OneMinusSrcAlpha;
}

void Renderer::_reserve(const Material& material, size_t vertexCount) {
    if (material != m_material || m_vVertices.size() + vertexCount > kMaxVertices) flush();
    if (!m_vVertices.empty()) return;
    m_material = material;
    m_pHeldTexture = material.texture;
    m_pHeldProgram = material.program;
}

void Renderer::_append(const Vertex& vertex) {
    m_bOpaqueColours = m_bOpaqueColours && vertex.color.a == 255;
    m_vVertices.push_back({m_transform.apply(vertex.position), vertex.texCoord, vertex.color});
}

void Renderer::flush() {
    if (m_vVertices.empty()) return;
    if (m_holding)
        _hold();
    else
        _submit();
    _emptyCollected();
}

void Renderer::_emptyCollected() {
    m_vVertices.clear();
    m_vIndices.clear();
    m_bOpaqueColours = true;
    m_pHeldTexture.reset();
    m_pHeldProgram.reset();
}

void Renderer::_submit() {
    ShaderProgram* program = m_surface.size.isEmpty() ? nullptr : _chooseProgram();
    if (!program) return;

    ++m_statistics.draws;
    m_statistics.triangles += m_vIndices.size() / 3;
    const Transform projection =
        Transform::translation({-1, -1}) * Transform::scaling(2 / m_surface.size.width, 2 / m_surface.size.height);

    if (!m_copiesStill) {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        m_copiesStill = fillsOnTheProcessor(renderer ? renderer : "");
    }
    PixelBox box;
    const std::optional<ViewCopy::Draw> still = *m_copiesStill ? _stillDraw(box) : std::nullopt;
    ViewCopy* copy = still && m_iStillDraws < m_stillCopies.size() ? &m_stillCopies[m_iStillDraws++] : nullptr;
    ShaderProgram* copying = copy && copy->isCopyOf(*still, box) ? builtInProgram(kShaderPositionTexture) : nullptr;
    if (copying) {
        copying->_use(projection);
        ++m_statistics.copies;
        return _drawFromCopy(*copy, true, projection);
    }

    program->_use(projection);
    (m_material.texture ? m_material.texture : m_pWhite.get())->_bind();
    const BlendFunc blend = _coversWhatLiesBeneath() ? kBlendReplace : m_material.blend;
    glBlendFunc(toGL(blend.source), toGL(blend.destination));
    _uploadGeometry();
    // Filling the pixels is nearly all that a software renderer spends on a frame.
    if (m_surface.target || m_bViewSeen)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_vIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    if (!m_surface.target) m_bViewUntouched = false;
    if (!copy || !copy->drawn(*still, box)) return;
    ++m_statistics.readBacks;
    // The copy just read back is drawn over what it was read from, a change of no pixel, so that the program and the
    // state that it is drawn with are made ready in this frame rather than in the next, which may be quick otherwise.
    if ((copying = builtInProgram(kShaderPositionTexture))) {
        copying->_use(projection);
        _drawFromCopy(*copy, false, projection);
    }
    // And so is drawing one colour in place of a plain copy's, over pixels of that colour.
    ShaderProgram* coloured = builtInProgram(kShaderPositionColor);
    if (const std::optional<ViewCopy::Plain>& plain = copy->getPlain(); plain && coloured) {
        coloured->_use(projection);
        _drawPixelBoxes(std::span(&plain->plainCell, 1), plain->color, nullptr);
    }
}

/// A still picture alone in its draw that hides what lies beneath it on the view, over much of the view, as it will
/// show there. `box` is then the pixels that it may change.
std::optional<ViewCopy::Draw> Renderer::_stillDraw(PixelBox& box) const {
    const Surface& surface = m_surface;
    Texture* texture = m_material.texture;
    const bool alone = m_vVertices.size() == 4 && m_vIndices.size() == 6;
    const bool plain = !surface.target && m_bViewSeen && surface.maskDepth == 0 && !surface.shapingMask;
    if (!m_material.still || !texture || !alone || !plain || !_coversWhatLiesBeneath()) return std::nullopt;

    const Rect& viewport = surface.viewport;
    ViewCopy::Draw draw{.texture = texture,
                        .filter = texture->m_filter,
                        .wrap = texture->m_wrap,
                        .mipmapped = texture->m_bWantsMipmaps,
                        .viewport = viewport,
                        .size = surface.size};
    float left = INFINITY;
    float right = -INFINITY;
    float bottom = INFINITY;
    float top = -INFINITY;
    for (size_t i = 0; i < draw.corners.size(); ++i) {
        draw.corners[i] = m_vVertices[i];
        const Point pixel = _pixelOf(m_vVertices[i].position);
        if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return std::nullopt;
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
        bottom = std::min(bottom, pixel.y);
        top = std::max(top, pixel.y);
    }
    const PixelBox whole{static_cast<int>(viewport.minX()), static_cast<int>(viewport.minY()),
                         static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height)};
    const PixelBox frame{0, 0, static_cast<int>(surface.pixels.width), static_cast<int>(surface.pixels.height)};
    draw.clip = _scissorBox().value_or(whole).intersection(whole);
    // The corners' box, within what may be drawn; a pixel whose centre lies outside the picture keeps what was there.
    const auto edge = [](float at) { return static_cast<int>(std::clamp(at, -1e6f, 1e6f)); };
    const int firstColumn = edge(std::floor(left));
    const int firstRow = edge(std::floor(bottom));
    box = PixelBox{firstColumn, firstRow, edge(std::ceil(right)) - firstColumn, edge(std::ceil(top)) - firstRow}
              .intersection(draw.clip)
              .intersection(frame);
    const float share = static_cast<float>(box.width) * static_cast<float>(box.height) /
                        (std::max(1.f, viewport.size.width) * std::max(1.f, viewport.size.height));
    if (box.isEmpty() || share < kLeastCopiedShare) return std::nullopt;
    return draw;
}

Point Renderer::_pixelOf(Point point) const {
    const Rect& viewport = m_surface.viewport;
    return {viewport.minX() + point.x / m_surface.size.width * viewport.size.width,
            viewport.minY() + point.y / m_surface.size.height * viewport.size.height};
}

/// The same corners over the same pixels, each showing the one that the copy read from under it. The program is the
/// copying one, in use.
void Renderer::_drawFromCopy(ViewCopy& copy, bool serving, const Transform& projection) {
    const bool plain = m_bViewUntouched && serving && _drawPlainCopy(copy, projection);
    m_bViewUntouched = false;
    if (plain) return;
    copy.bind(serving);
    for (Vertex& vertex : m_vVertices) vertex.texCoord = copy.texCoordAt(_pixelOf(vertex.position));
    glBlendFunc(toGL(kBlendReplace.source), toGL(kBlendReplace.destination));
    _uploadGeometry();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_vIndices.size()), GL_UNSIGNED_SHORT, nullptr);
}

/// A copy of mostly one colour, upright, drawn first on the view: the whole view is cleared to that colour, which a
/// software renderer does at the speed of memory, what lay beneath (the view's own clear) is drawn around the copy's
/// inside, its edges are copied as the picture covers them, and of its inside only what is not of that colour. The
/// pixels are those of the whole copy. False, having drawn nothing, where that cannot be done.
bool Renderer::_drawPlainCopy(ViewCopy& copy, const Transform& projection) {
    const std::optional<ViewCopy::Plain>& plain = copy.getPlain();
    const PixelBox frame{0, 0, static_cast<int>(m_surface.pixels.width), static_cast<int>(m_surface.pixels.height)};
    ShaderProgram* coloured = builtInProgram(kShaderPositionColor);
    ShaderProgram* copying = builtInProgram(kShaderPositionTexture);
    if (!plain || !coloured || !copying || m_surface.viewport != Rect({}, m_surface.pixels)) return false;
    if (plain->rest.size() * 4 > kMaxVertices) return false;

    // The picture's inside: pixels whose centres lie well within its upright corners.
    const std::array<Vertex, 4> corners{m_vVertices[0], m_vVertices[1], m_vVertices[2], m_vVertices[3]};
    std::array<float, 4> xs{};
    std::array<float, 4> ys{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point pixel = _pixelOf(corners[i].position);
        xs[i] = pixel.x;
        ys[i] = pixel.y;
    }
    const auto [left, right] = std::ranges::minmax(xs);
    const auto [bottom, top] = std::ranges::minmax(ys);
    const auto upright = [](const std::array<float, 4>& at, float low, float high) {
        return std::ranges::all_of(at, [&](float each) { return each == low || each == high; });
    };
    if (!upright(xs, left, right) || !upright(ys, bottom, top)) return false;
    const auto pixel = [](float at) { return static_cast<int>(std::clamp(at, -1e6f, 1e6f)); };
    const int firstColumn = pixel(std::floor(left)) + 2;
    const int firstRow = pixel(std::floor(bottom)) + 2;
    const PixelBox inside =
        PixelBox{firstColumn, firstRow, pixel(std::ceil(right)) - 2 - firstColumn, pixel(std::ceil(top)) - 2 - firstRow}
            .intersection(copy.getBox());
    if (inside.isEmpty()) return false;
    const auto around = [&inside](const PixelBox& outer) {
        const int insideTop = inside.y + inside.height;
        const int insideRight = inside.x + inside.width;
        return std::array<PixelBox, 4>{
            PixelBox{outer.x, outer.y, outer.width, inside.y - outer.y},
            PixelBox{outer.x, insideTop, outer.width, outer.y + outer.height - insideTop},
            PixelBox{outer.x, inside.y, inside.x - outer.x, inside.height},
            PixelBox{insideRight, inside.y, outer.x + outer.width - insideRight, inside.height}};
    };

    glDisable(GL_SCISSOR_TEST);
    const ColorF colour(plain->color);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(toGL(kBlendReplace.source), toGL(kBlendReplace.destination));
    coloured->_use(projection);
    _drawPixelBoxes(around(frame), m_viewClear, nullptr);

    copying->_use(projection);
    copy.bind(true);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelBox& edge : around(copy.getBox())) {
        if (edge.isEmpty()) continue;
        glScissor(edge.x, edge.y, edge.width, edge.height);
        m_vVertices.assign(corners.begin(), corners.end());
        m_vIndices = {0, 1, 2, 0, 2, 3};
        for (Vertex& vertex : m_vVertices) vertex.texCoord = copy.texCoordAt(_pixelOf(vertex.position));
        _uploadGeometry();
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    std::vector<PixelBox> rest;
    for (const PixelBox& box : plain->rest) rest.push_back(box.intersection(inside));
    _drawPixelBoxes(rest, kWhite, &copy);
    _applyScissor();
    ++m_statistics.plainCopies;
    return true;
}

void Renderer::_drawPixelBoxes(std::span<const PixelBox> boxes, Color color, const ViewCopy* copy) {
    m_vVertices.clear();
    m_vIndices.clear();
    const Rect& viewport = m_surface.viewport;
    const auto pointOf = [&](int x, int y) {
        return Point((static_cast<float>(x) - viewport.minX()) * m_surface.size.width / viewport.size.width,
                     (static_cast<float>(y) - viewport.minY()) * m_surface.size.height / viewport.size.height);
    };
    for (const PixelBox& box : boxes) {
        if (box.isEmpty()) continue;
        const auto first = static_cast<uint16_t>(m_vVertices.size());
        const int right = box.x + box.width;
        const int top = box.y + box.height;
        for (const auto& [x, y] :
             {std::pair(box.x, box.y), std::pair(right, box.y), std::pair(right, top), std::pair(box.x, top)}) {
            const Point texCoord =
                copy ? copy->texCoordAt(Point(static_cast<float>(x), static_cast<float>(y))) : Point();
            m_vVertices.push_back({pointOf(x, y), texCoord, color});
        }
        for (const int corner : {0, 1, 2, 0, 2, 3}) m_vIndices.push_back(static_cast<uint16_t>(first + corner));
    }
    if (m_vIndices.empty()) return;
    _uploadGeometry();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_vIndices.size()), GL_UNSIGNED_SHORT, nullptr);
}

/// Opaque geometry through the standard program hides what lies beneath it, so that blending it normally gives what
/// it brings unchanged. Replacing gives the same pixels without reading those beneath, which a software driver is
/// quicker at: the stage's ground is such a picture over the whole canvas.
bool Renderer::_coversWhatLiesBeneath() const {
    const bool standard = !m_material.program && !m_surface.testsAlpha;
    const bool opaque = m_bOpaqueColours && (!m_material.texture || m_material.texture->isOpaque());
    return standard && opaque && m_material.blend == kBlendNormal;
}

ShaderProgram* Renderer::_chooseProgram() const {
    if (m_surface.testsAlpha) return builtInProgram(kShaderPositionTextureColorAlphaTest);
    if (m_material.program && m_material.program->isValid()) return m_material.program;
    return builtInProgram(m_material.texture ? kShaderPositionTextureColor : kShaderPositionColor);
}

void Renderer::_uploadGeometry() {
    m_vertexBuffer.ensure();
    m_indexBuffer.ensure();
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.getName());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.getName());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(m_vVertices).size_bytes()), m_vVertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(m_vIndices).size_bytes()),
                 m_vIndices.data(), GL_STREAM_DRAW);

    for (GLuint index = 0; index < std::size(kAttributes); ++index) {
        const Attribute& attribute = kAttributes[index];
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, attribute.components, attribute.type, attribute.type != GL_FLOAT, sizeof(Vertex),
                              reinterpret_cast<const GLvoid*>(attribute.offset));
    }
}

float Renderer::getPixelsPerUnit() const {
    if (m_surface.size.isEmpty()) return 1;
    const Point across{m_transform.a, m_transform.b};
    const Point up{m_transform.c, m_transform.d};
    return std::sqrt(std::max(across.dot(across), up.dot(up))) * m_surface.viewport.size.width / m_surface.size.width;
}

// Surfaces

void Renderer::beginFrame(Size frameSize, const Rect& viewport, Size size, bool seen) {
    _startFrame(frameSize, viewport, size, seen);
    // What the view showed is drawn over.
    m_shown.reset();
    clear(kBlack);
}

void Renderer::beginHeldFrame(Size frameSize, const Rect& viewport, Size size) {
    _startFrame(frameSize, viewport, size, true);
    m_holding = HeldFrame{.pixels = frameSize, .viewport = viewport, .size = size};
    clear(kBlack);
}

void Renderer::_startFrame(Size frameSize, const Rect& viewport, Size size, bool seen) {
    flush();
    m_holding.reset();
    m_bViewSeen = seen;
    if (!expect(m_vSuspended.empty())) glBindFramebuffer(GL_FRAMEBUFFER, m_iViewFramebuffer);
    m_vSuspended.clear();
    m_surface = {.pixels = frameSize, .viewport = viewport, .size = size};
    m_transform = {};
    m_statistics = {};
    m_iStillDraws = 0;
    for (ViewCopy& copy : m_stillCopies) copy.forgetIfGone();
    _applySurfaceState();
}

bool Renderer::endFrame() {
    flush();
    if (!m_holding) return true;
    HeldFrame frame = std::move(*m_holding);
    m_holding.reset();
    if (m_shown && frame.showsAlike(*m_shown)) {
        m_statistics.kept = true;
        return false;
    }
    _send(frame.sends);
    // Kept only to be compared with: what it drew may go.
    for (HeldSend& send : frame.sends) {
        send.heldTexture.reset();
        send.heldProgram.reset();
    }
    m_shown = std::move(frame);
    return true;
}

void Renderer::forgetShownFrame() {
    m_shown.reset();
}

void Renderer::beforeDrawingChanges() {
    flush();
    _sendHeld();
}

void Renderer::_hold() {
    const Material& material = m_material;
    m_holding->sends.push_back({.blend = material.blend,
                                .still = material.still,
                                .opaque = m_bOpaqueColours,
                                .texture = material.texture ? material.texture->m_look.get() : 0,
                                .program = material.program ? material.program->m_look.get() : 0,
                                .scissor = m_surface.scissor,
                                .vertices = std::move(m_vVertices),
                                .indices = std::move(m_vIndices),
                                .heldTexture = m_pHeldTexture,
                                .heldProgram = m_pHeldProgram});
}

void Renderer::_sendHeld() {
    if (!m_holding) return;
    HeldFrame frame = std::move(*m_holding);
    m_holding.reset();
    // This frame is not held whole, and the next is sent.
    m_shown.reset();
    _send(frame.sends);
}

/// In the order held, each under its own scissor, as they would have gone had they not been held.
void Renderer::_send(std::vector<HeldSend>& sends) {
    const std::optional<Rect> scissor = m_surface.scissor;
    for (HeldSend& send : sends) {
        m_surface.scissor = send.scissor;
        _applyScissor();
        if (send.clears) {
            _clear(send.color);
            continue;
        }
        m_material = {.texture = send.heldTexture.get(),
                      .program = send.heldProgram.get(),
                      .blend = send.blend,
                      .still = send.still};
        m_pHeldTexture = send.heldTexture;
        m_pHeldProgram = send.heldProgram;
        m_vVertices.assign(send.vertices.begin(), send.vertices.end());
        m_vIndices.assign(send.indices.begin(), send.indices.end());
        m_bOpaqueColours = send.opaque;
        _submit();
        _emptyCollected();
    }
    m_surface.scissor = scissor;
    _applyScissor();
}

bool Renderer::HeldSend::showsAlike(const HeldSend& other) const {
    if (clears != other.clears || scissor != other.scissor) return false;
    if (clears) return sameColor(color, other.color);
    return blend == other.blend && still == other.still && opaque == other.opaque && texture == other.texture &&
           program == other.program && sameBytes(vertices, other.vertices) && sameBytes(indices, other.indices);
}

bool Renderer::HeldFrame::showsAlike(const HeldFrame& other) const {
    return pixels == other.pixels && viewport == other.viewport && size == other.size &&
           std::ranges::equal(sends, other.sends, &HeldSend::showsAlike);
}

void Renderer::pushTarget(RenderTarget& target) {
    beforeDrawingChanges();
    if (m_vSuspended.empty()) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_iViewFramebuffer);
    m_vSuspended.push_back({m_surface, m_transform});

    const Size pixels(target.getTexture()->getPixelsWide(), target.getTexture()->getPixelsHigh());
    m_surface = {.target = &target, .pixels = pixels, .viewport = {{}, pixels}, .size = target.getSize()};
    m_transform = {};
    _bindSurface();
}

void Renderer::popTarget() {
    if (!expect(!m_vSuspended.empty())) return;
    flush();
    m_surface = m_vSuspended.back().surface;
    m_transform = m_vSuspended.back().transform;
    m_vSuspended.pop_back();
    _bindSurface();
}

void Renderer::_bindSurface() {
    if (m_surface.target) {
        m_surface.target->_bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_iViewFramebuffer);
    }
    _applySurfaceState();
}

void Renderer::_applySurfaceState() {
    const Rect& viewport = m_surface.viewport;
    glViewport(static_cast<GLint>(viewport.minX()), static_cast<GLint>(viewport.minY()),
               static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
    glEnable(GL_BLEND);
    glDisable(GL_DITHER);
    _applyScissor();
    _applyMask();
}

void Renderer::clear(ColorF color) {
    flush();
    if (m_holding) {
        m_holding->sends.push_back({.clears = true, .color = color, .scissor = m_surface.scissor});
        return;
    }
    _clear(color);
}

void Renderer::_clear(ColorF color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_surface.target) return;
    m_bViewUntouched = !m_surface.scissor && m_surface.maskDepth == 0;
    m_viewClear = color.toColor();
}

std::vector<uint8_t> Renderer::readPixels(int x, int y, int width, int height) {
    if (!Image::isAllowedSize(width, height)) return {};
    beforeDrawingChanges();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * Image::kBytesPerPixel);
    const Rect wanted(x, y, width, height);
    const Rect inside = wanted.intersection({{}, m_surface.pixels});
    if (inside == wanted) {
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else if (!inside.isEmpty()) {
        // GL leaves undefined what it reads outside the surface, so only the part inside is asked for.
        const auto left = static_cast<int>(inside.minX());
        const auto bottom = static_cast<int>(inside.minY());
        const auto columns = static_cast<int>(inside.size.width);
        const auto rows = static_cast<int>(inside.size.height);
        const std::vector<uint8_t> part = readPixels(left, bottom, columns, rows);
        for (int row = 0; row < rows; ++row) {
            std::copy_n(&part[static_cast<size_t>(row) * columns * Image::kBytesPerPixel],
                        columns * Image::kBytesPerPixel,
                        &pixels[(static_cast<size_t>(bottom - y + row) * width + left - x) * Image::kBytesPerPixel]);
        }
    }
    return pixels;
}

// The scissor

void Renderer::setScissor(const std::optional<Rect>& box) {
    if (box == m_surface.scissor) return;
    flush();
    m_surface.scissor = box;
    // A frame held back sends each draw under its scissor.
    if (!m_holding) _applyScissor();
}

Rect Renderer::getVisibleArea() const {
    const Rect whole({}, m_surface.size);
    return m_surface.scissor ? whole.intersection(*m_surface.scissor) : whole;
}

void Renderer::_applyScissor() {
    const std::optional<PixelBox> box = _scissorBox();
    if (!box) return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box->x, box->y, box->width, box->height);
}

std::optional<PixelBox> Renderer::_scissorBox() const {
    if (!m_surface.scissor) return std::nullopt;
    const Rect& box = *m_surface.scissor;
    const Rect& viewport = m_surface.viewport;
    const auto column = [&](float x) {
        return pixelAt(x / m_surface.size.width, viewport.minX(), viewport.size.width);
    };
    const auto row = [&](float y) { return pixelAt(y / m_surface.size.height, viewport.minY(), viewport.size.height); };
    const GLint left = column(box.minX());
    const GLint bottom = row(box.minY());
    return PixelBox{left, bottom, std::max(0, column(box.maxX()) - left), std::max(0, row(box.maxY()) - bottom)};
}

ScissorScope::ScissorScope(const Rect& rect) : m_outer(Renderer::sharedInstance()->getScissor()) {
    Renderer* renderer = Renderer::sharedInstance();
    const Rect box = renderer->getTransform().apply(rect);
    renderer->setScissor(m_outer ? m_outer->intersection(box) : box);
}

ScissorScope::~ScissorScope() {
    Renderer::sharedInstance()->setScissor(m_outer);
}

// Masks. A pixel's stencil value is the number of nested masks that let it through.

void Renderer::beginMask(bool inverted, float alphaThreshold) {
    beforeDrawingChanges();
    if (m_surface.maskDepth == 0) {
        if (m_surface.target) m_surface.target->_attachStencil();
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    if (inverted) {
        setStencil(GL_EQUAL, m_surface.maskDepth, GL_INCR);
        _coverSurface();
    }

    ++m_surface.maskDepth;
    m_surface.shapingMask = true;
    m_surface.erasingMask = inverted;
    m_surface.testsAlpha = alphaThreshold < 1;
    ShaderCache::sharedInstance()
        ->programForKey(kShaderPositionTextureColorAlphaTest)
        ->setUniform("u_alphaThreshold", alphaThreshold);
    _applyMask();
}

void Renderer::endMask() {
    flush();
    m_surface.shapingMask = false;
    m_surface.testsAlpha = false;
    _applyMask();
}

void Renderer::popMask() {
    if (!expect(m_surface.maskDepth > 0)) return;
    flush();
    if (--m_surface.maskDepth > 0) {
        setStencil(GL_LESS, m_surface.maskDepth, GL_REPLACE);
        _coverSurface();
    }
    _applyMask();
}

void Renderer::_applyMask() {
    const int depth = m_surface.maskDepth;
    setColorWriting(!m_surface.shapingMask);
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
    } else if (!m_surface.shapingMask) {
        setStencil(GL_EQUAL, depth, GL_KEEP);
    } else if (m_surface.erasingMask) {
        setStencil(GL_EQUAL, depth, GL_DECR);
    } else {
        setStencil(GL_EQUAL, depth - 1, GL_INCR);
    }
}

void Renderer::_coverSurface() {
    setColorWriting(false);
    const Transform current = std::exchange(m_transform, {});
    drawQuad({}, makeQuad({{}, m_surface.size}, kWholeTexture, kWhite));
    flush();
    m_transform = current;
}

}
