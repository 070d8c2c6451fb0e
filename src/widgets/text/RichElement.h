#pragma once

// The pieces that a `VexlorRichText` is made of.

#include <string>
#include <string_view>

#include "engine/render/Label.h"

namespace appui {

class RichElement : public engine::Object {
public:
    /// `tag` is the caller's to use.
    RichElement(int tag, engine::Color color, uint8_t opacity) : m_iTag(tag), m_color(color), m_iOpacity(opacity) {}

    int getTag() const { return m_iTag; }

    /// What shows the element, not yet painted; null when it cannot be made.
    virtual engine::Node* makeNode() const = 0;
    /// Gives `node` the element's colour and opacity.
    void paint(engine::Node* node) const;

private:
    int m_iTag;
    engine::Color m_color;
    uint8_t m_iOpacity;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, engine::Color color, uint8_t opacity, std::string_view text,
                                   std::string_view font, float fontSize) {
        return engine::create<RichElementText>(tag, color, opacity, text, font, fontSize);
    }
    RichElementText(int tag, engine::Color color, uint8_t opacity, std::string_view text, std::string_view font,
                    float fontSize);

    /// Always valid UTF-8.
    const std::string& getText() const { return m_sText; }
    /// A painted label of a part of the text.
    engine::Label* makeRun(std::string_view run) const;
    engine::Node* makeNode() const override { return makeRun(m_sText); }

private:
    std::string m_sText;
    std::string m_sFont;
    float m_fFontSize;
};

class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, engine::Color color, uint8_t opacity, std::string_view file) {
        return engine::create<RichElementImage>(tag, color, opacity, file);
    }
    RichElementImage(int tag, engine::Color color, uint8_t opacity, std::string_view file)
        : RichElement(tag, color, opacity), m_sFile(file) {}

    engine::Node* makeNode() const override;

private:
    std::string m_sFile;
};

class RichElementCustomNode : public RichElement {
public:
    static RichElementCustomNode* create(int tag, engine::Color color, uint8_t opacity, engine::Node* node) {
        return engine::create<RichElementCustomNode>(tag, color, opacity, node);
    }
    RichElementCustomNode(int tag, engine::Color color, uint8_t opacity, engine::Node* node)
        : RichElement(tag, color, opacity), m_pNode(node) {}

    engine::Node* makeNode() const override { return m_pNode; }

private:
    engine::Ref<engine::Node> m_pNode;
};

}
