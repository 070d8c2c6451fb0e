#pragma once

// One page of the sign-in dialog: a title, a subtitle, a picture and up to three actions.

#include <string>

#include "engine/scene/Node.h"

namespace vxlrapp::appui {

/// What one page shows. Actions of 0 are never sent.
struct MVOLoginRegDialogPanelConfig {
    std::string title;
    std::string subtitle;  ///< a format that may take the subject's and the other item's names, in that order
    std::string image;
    std::string cta;
    bool ctaWide = false;
    int ctaAction = 0;
    std::string separatorLabel;  ///< empty: no separator, and no secondary action
    std::string secondaryCta;
    bool secondaryIsLabel = false;  ///< a plain text that cannot be tapped
    int secondaryAction = 0;
    std::string bottomLink;  ///< empty: none
    int bottomLinkAction = 0;
};

class MVOLoginRegDialogPanelListener {
public:
    virtual ~MVOLoginRegDialogPanelListener() = default;
    virtual void onPanelActionSelected(int action) = 0;
};

class MVOLoginRegDialogPanel : public engine::Node {
public:
    static constexpr int kImageTag = 1;
    static constexpr int kMenuTag = 3;

    static MVOLoginRegDialogPanel* create(engine::Size size, const MVOLoginRegDialogPanelConfig& config,
                                          const std::string& subjectName, const std::string& otherName) {
        return engine::create<MVOLoginRegDialogPanel>(size, config, subjectName, otherName);
    }
    using Node::init;
    bool init(engine::Size size, const MVOLoginRegDialogPanelConfig& config, const std::string& subjectName,
              const std::string& otherName);

    /// Not owned; may be null.
    void setListener(MVOLoginRegDialogPanelListener* listener) { m_pListener = listener; }
    /// Adds the panel to `frame`: the picture and the bottom link fade in, the rest shows at once.
    void animateIn(engine::Node* frame);
    /// Hides all but the picture and the bottom link, fades those out, and then removes the panel.
    void animateOut();

private:
    void _addActions(const MVOLoginRegDialogPanelConfig& config, float top);
    void _addSeparatorLines(engine::Node* label);
    void _tapped(engine::Node* sender);
    /// The picture and the bottom link, which are the ones that fade.
    std::vector<engine::Node*> _fadingNodes() const;

    MVOLoginRegDialogPanelListener* m_pListener = nullptr;
    int m_iLinkTag = 0;
};

}
