#pragma once

#include "engine/core/SaxParser.h"
#include "runtime/tutorial/TutorialElement.h"

namespace data {

/// Turns the HTML of a tutorial's page into a flat list of elements.
class TutorialXMLParser final : private engine::SaxListener {
public:
    /// For text that is not well-formed XML, what came before the fault.
    static TutorialElements createArrayWithContentsOfString(std::string_view html);

private:
    using Kind = TutorialElement::Kind;
    /// How an open element treats what is inside it.
    struct Rule;

    static const Rule& _ruleFor(std::string_view name, const Attributes& attributes);

    void startElement(std::string_view name, const Attributes& attributes) override;
    void endElement(std::string_view name) override;
    void textHandler(std::string_view text) override;

    void _endLine(bool evenIfEmpty);
    void _addBlock(const std::string& code, const Attributes& attributes);
    void _addPicture(const Attributes& attributes);
    bool _isIn(std::string_view name) const;

    TutorialElements m_vElements;
    std::string m_sLine;
    std::vector<const Rule*> m_vOpen;  // innermost last
};

}
