#pragma once

#include <vector>

#include "engine/ui/Widget.h"
#include "runtime/sound/VexlorUIAccessibility.h"
#include "widgets/text/RichElement.h"

namespace appui {

/// A paragraph of texts, pictures and other nodes.
///
/// It starts as one line of its own size. After `ignoreContentAdaptWithSize(false)` it wraps at the width of `setSize`,
/// from the top down.
class VexlorRichText : public engine::Widget, public VexlorUIAccessibility {
public:
    static VexlorRichText* create() { return engine::create<VexlorRichText>(); }

    void pushBackElement(RichElement* element) { insertElement(element, m_vElements.size()); }
    void insertElement(RichElement* element, size_t index);
    void removeElement(size_t index);
    void removeElement(RichElement* element);

    /// The gap that goes with each line, from the next layout on.
    void setVerticalSpace(float space) { m_fVerticalSpace = space; }
    void setSize(engine::Size size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;

    /// Lays the pieces out, if anything has changed. Drawing does so too; call it to measure before that.
    void formatText();
    /// The height that the laid-out pieces cover.
    float getHeight() const;

    void onEnter() override;
    void visit() override;
    std::string getDescription() const override { return "VexlorRichText"; }

protected:
    void initRenderer() override;

private:
    engine::Size _layOutOneLine();
    engine::Size _layOutWrapped();

    std::vector<engine::Ref<RichElement>> m_vElements;
    Node* m_pPieces = nullptr;
    float m_fVerticalSpace = 0;
    bool m_bLayoutNeeded = true;
};

}
