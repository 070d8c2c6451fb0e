#pragma once

#include <string>
#include <string_view>

#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

/// One text in one style, shared by all labels that show it. It is measured at once and rasterised when first needed.
/// The most recent ones are kept a while after their last label has gone, until the scene changes.
class SetText : public Object {
public:
    struct Key {
        std::string text;
        TextStyle style;

        bool operator==(const Key&) const = default;
    };

    /// Null when there is nothing to show. Any numbers will do in the style.
    static Ref<SetText> get(std::string_view text, const TextStyle& style);
    /// Texts set from now on share nothing with earlier ones.
    static void forgetAll();
    /// Lets go of the texts kept after their last label went; those that labels show stay.
    static void forgetRecent();

    SetText(Key key, Size size) : m_key(std::move(key)), m_size(size) {}
    ~SetText() override;

    const Key& getKey() const { return m_key; }
    Size getSize() const { return m_size; }
    Color getColor() const { return m_key.style.color; }
    /// Null when the text is too large for one.
    Texture* getTexture();
    /// Whether any pixel is not white, as in an emoji. Rasterises the text.
    bool hasOwnColors();

private:
    void _rasterize();

    Key m_key;
    Size m_size;
    Ref<Texture> m_pTexture;
    bool m_bRasterized = false;
    bool m_bOwnColors = false;
};

}
