#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

/// The base of a node that lays out its own contents. It is either as large as they are, which is the default, or of
/// a custom size that its owner sets. The anchor starts at the centre.
class Widget : public Node {
public:
    bool init() override;

    /// Stores the custom size, which counts while the size is not ignored.
    virtual void setSize(Size size);
    Size getCustomSize() const { return m_customSize; }
    /// The size that is in force.
    Size getSize() const { return m_bIgnoreSize ? getContentSize() : m_customSize; }

    virtual void ignoreContentAdaptWithSize(bool ignore) { m_bIgnoreSize = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return m_bIgnoreSize; }

    /// A disabled widget is not drawn.
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

    virtual std::string getDescription() const { return "Widget"; }

    /// Called even for a widget that is still empty, so an override can lay out the contents first.
    void visit() override;

protected:
    /// Called by `init`, to add the children that show the contents.
    virtual void initRenderer() {}

private:
    void draw() override {}  // keeps the widget from being culled

    Size m_customSize;
    bool m_bIgnoreSize = true;
    bool m_bEnabled = true;
};

}
