#pragma once

#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

/// Shows a picture, or a rectangle of it, stretched over its content size. The anchor starts at the centre.
///
/// Rectangles are pixels from the picture's top left and may reach beyond it. One pixel is one unit.
class Sprite : public Node {
public:
    /// Empty, of size 0. Given a size, a sprite with no texture is a white rectangle.
    static Sprite* create() { return engine::create<Sprite>(); }
    /// These give null when the picture is missing or broken.
    static Sprite* create(std::string_view file);
    static Sprite* create(std::string_view file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    Sprite();
    bool initWithFile(std::string_view file, std::optional<Rect> rect = std::nullopt);
    bool initWithTexture(Texture* texture, std::optional<Rect> rect = std::nullopt);

    /// Keeps the rectangle and the size.
    virtual void setTexture(Texture* texture) { m_pTexture = texture; }
    Texture* getTexture() const { return m_pTexture; }
    /// Also sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }
    /// Shows all of `texture`, at its size; nothing for null.
    void showTexture(Texture* texture);
    void setDisplayFrame(const SpriteFrame* frame);

    /// Flipping mirrors the picture in place, and not the children.
    virtual void setFlipX(bool flip) { m_bFlipX = flip; }
    virtual void setFlipY(bool flip) { m_bFlipY = flip; }
    bool isFlipX() const { return m_bFlipX; }
    bool isFlipY() const { return m_bFlipY; }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    /// Null for the standard program.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_pProgram; }

    /// A seamless sprite never samples beyond its rectangle, so tiles of one sheet meet without lines at any scale.
    void setSeamless(bool seamless) { m_bSeamless = seamless; }
    /// A still sprite is mostly drawn the same way from one frame to the next, as a ground is (`Material::still`).
    void setStill(bool still) { m_bStill = still; }

    bool hasOpacity() const override { return true; }

protected:
    void drawSelf() override;
    std::optional<Rect> getDrawBounds() const override { return Rect({}, getContentSize()); }

    /// Called just before the sprite is drawn with the program that was set, to give it this sprite's uniforms.
    virtual void configureShader(ShaderProgram& /*program*/) {}

private:
    Rect _getTexCoords() const;

    Ref<Texture> m_pTexture;
    Ref<ShaderProgram> m_pProgram;
    Rect m_textureRect;
    BlendFunc m_blend;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    bool m_bSeamless = false;
    bool m_bStill = false;
};

}
