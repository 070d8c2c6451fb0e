/*
 * Measures the engine's drawing in two ways: a canvas with most of its nodes off the screen
 * against one that just fills it, and moving sprites against a plain GL loop that draws the same
 * quads. Bench supplies the window, the running scene and the texture, and must exist before other
 * code here adds nodes or calls GL. Frames are drawn without swapping buffers; the glFinish in the
 * shared timing completes them.
 */
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "benchmarks/FrameComparison.h"
#include "desktop/host/Host.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/support/TempFolder.h"

namespace engine {
namespace {

using namespace bench;

constexpr Size kScreen = desktop::kTabletSize;
constexpr int kSide = 32;
// With ten columns this gives the ten rows that fit on the screen; addCanvas derives the row
// height from it.
constexpr int kVisibleNodes = 100;
constexpr int kAllNodes = 5000;
constexpr int kMovingSprites = 2000;

/// A view with a running scene, and a picture for its sprites.
class Bench {
public:
    Bench() : m_host(desktop::SdlView::Kind::Offscreen, kScreen, m_folder.path()) {
        Director* director = Director::sharedInstance();
        director->setOpenGLView(&m_host.getView());
        director->replaceScene(Scene::create());
        director->runFrame(0);
        m_pTexture = Texture::createWithPixels(pixels(), kSide, kSide);
    }

    // Each channel is 200, alpha included, so the picture is a flat, partly transparent grey.
    // BareLoop uploads the same bytes, which keeps the two pictures alike.
    static std::vector<uint8_t> pixels() { return std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide * 4, 200); }

    Node* addRoot() const {
        Node* root = Node::create();
        Director::sharedInstance()->getRunningScene()->addChild(root);
        return root;
    }

    Sprite* addSprite(Node* parent, Point position) const {
        Sprite* sprite = Sprite::createWithTexture(m_pTexture);
        sprite->setPosition(position);
        parent->addChild(sprite);
        return sprite;
    }

private:
    // The order matters: the host's constructor takes the folder's path, and the texture, declared
    // last, is let go while the host still exists.
    test::TempFolder m_folder;
    desktop::Host m_host;
    Ref<Texture> m_pTexture;
};

void drawFrame() {
    Director::sharedInstance()->drawScene();
}

/// Ten columns of scripts, with ten rows to the screen. `chained` hangs each block on the one above, in a container.
Node* addCanvas(const Bench& bench, int blocks, bool chained) {
    constexpr int kColumns = 10;
    constexpr float kRowHeight = kScreen.height * kColumns / kVisibleNodes;
    Node* canvas = bench.addRoot();
    for (int column = 0; column < kColumns; ++column) {
        Node* parent = canvas;
        Point position(100 + column * 100, kScreen.height - kRowHeight / 2);
        // 5,000 blocks make 500 rows in a column, of which ten are on the screen and 490 lie below
        // it.
        for (int row = 0; row < blocks / kColumns; ++row) {
            if (chained) {
                Node* block = Node::create();
                // A chained block is placed relative to the one above, so one row height down at
                // each link adds up to the same place as in the flat layout: row 3 is three row
                // heights below row 0 in both.
                block->setPosition(row == 0 ? position : Point(0, -kRowHeight));
                parent->addChild(block);
                // The assignment hangs the sprite on the new block and also makes that block the
                // parent of the next row, so the chain grows one level deeper with each row.
                bench.addSprite(parent = block, {});
            } else {
                bench.addSprite(canvas, position - Point(0, row * kRowHeight));
            }
        }
    }
    return canvas;
}

void FewOfManyNodesVisible(benchmark::State& state) {
    const Bench bench;
    Node* many = addCanvas(bench, kAllNodes, state.range(0));
    Node* few = addCanvas(bench, kVisibleNodes, state.range(0));
    const auto scrollAndDraw = [&](Node* canvas) {
        // Both canvases are in the one running scene, so the other must be hidden before each
        // draw.
        many->setVisible(canvas == many);
        few->setVisible(canvas == few);
        // Switches x between 0 and 1, so that the canvas has moved at each draw and its places
        // cannot simply be kept from the last one.
        canvas->setPositionX(1 - canvas->getPositionX());
        drawFrame();
    };
    compare(
        state, 2, [&] { scrollAndDraw(many); }, [&] { scrollAndDraw(few); });
}
BENCHMARK(FewOfManyNodesVisible)->ArgName("nested")->Arg(false)->Arg(true)->Iterations(500);

// Spreads the sprites and moves them one pixel a frame, wrapping at the edge; x stays within 32 to
// 1231 and y within 32 to 751. Sprite 40 in frame 5 is at x = 32 + 1485 % 1200 = 317 and y = 32 +
// 4045 % 720 = 477.
Point placeOf(int sprite, int frame) {
    return {kSide + (sprite * 37 + frame) % 1200, kSide + (sprite * 101 + frame) % 720};
}

/// The same moving quads with nothing but GL, in one draw.
class BareLoop {
public:
    BareLoop() {
        _attach(GL_VERTEX_SHADER,
                "attribute vec4 a; varying vec2 uv; void main() { gl_Position = vec4(a.xy, 0, 1); uv = a.zw; }");
        _attach(GL_FRAGMENT_SHADER,
                "precision mediump float; varying vec2 uv; uniform sampler2D picture;"
                "void main() { gl_FragColor = texture2D(picture, uv); }");
        glLinkProgram(m_iProgram);

        glGenTextures(1, &m_iTexture);
        glBindTexture(GL_TEXTURE_2D, m_iTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, Bench::pixels().data());
        // The default filter reads mipmaps, and with just level 0 uploaded the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void draw(int frame) {
        constexpr Point kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        // Clearing keeps the memory, so after the first frame the 12,000 vertices are refilled
        // without allocating.
        m_vVertices.clear();
        for (int sprite = 0; sprite < kMovingSprites; ++sprite) {
            const Point origin = placeOf(sprite, frame) - Size(kSide, kSide).center();
            for (const Point corner : kCorners) {
                const Point at = origin + corner * kSide;
                // Maps pixels to GL's range of -1 to 1, so x = 0 becomes -1 and the full width 1.
                // The picture's v is turned over, since its first row belongs at the top.
                m_vVertices.push_back(
                    {at.x * 2 / kScreen.width - 1, at.y * 2 / kScreen.height - 1, corner.x, 1 - corner.y});
            }
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(m_iProgram);
        glBindTexture(GL_TEXTURE_2D, m_iTexture);
        // With no buffer bound, GL takes the pointer below as an address in client memory, so the
        // vertices must stay in place until the draw call has read them.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, m_vVertices.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vVertices.size()));
    }

private:
    void _attach(GLenum kind, const char* source) const {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(m_iProgram, shader);
    }

    // Created before the constructor's body runs, which attaches shaders to it; a GL context must
    // therefore be current when a BareLoop is made.
    GLuint m_iProgram = glCreateProgram();
    GLuint m_iTexture = 0;
    std::vector<std::array<float, 4>> m_vVertices;
};

void MovingSprites(benchmark::State& state) {
    const Bench bench;
    Node* root = bench.addRoot();
    for (int sprite = 0; sprite < kMovingSprites; ++sprite) bench.addSprite(root, {});

    BareLoop bare;
    int frame = 0;
    const auto moveAndDraw = [&] {
        ++frame;
        for (int sprite = 0; sprite < kMovingSprites; ++sprite)
            root->getChildren()[sprite]->setPosition(placeOf(sprite, frame));
        drawFrame();
    };
    // The engine's frame runs first and counts `frame` up, so the bare loop then draws the sprites
    // at the very same places.
    compare(state, 1.5, moveAndDraw, [&] { bare.draw(frame); });
    // GL keeps an error until it is asked for, so one check after the loop also catches errors
    // from earlier frames.
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("GL reported an error");
}
BENCHMARK(MovingSprites)->Iterations(200);

}
}
