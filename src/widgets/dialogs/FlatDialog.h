#pragma once

#include "widgets/dialogs/DialogBase.h"

struct FlatDialogOptions {
    bool plain = false;  ///< with no menu, and so no close button
    bool noClose = false;
    bool modal = true;
};

/// A dialog whose content fills the frame to its edges, with the close button on top of it. It takes no keys.
class FlatDialog : public DialogBase {
public:
    static FlatDialog* create(engine::Size size, const FlatDialogOptions& options = {}) {
        return engine::create<FlatDialog>(size, options);
    }
    using Node::init;
    bool init(engine::Size size, const FlatDialogOptions& options);

    /// Kept within the safe area.
    void setDialogSize(engine::Size size);
    void setBodySize(engine::Size size) { setDialogSize(size); }
    /// Puts the content back in the corner of the frame, for a dialog that moved it.
    void setProperlyCenterContentOnRetinaDevices(bool /*centered*/) { m_pContent->setPosition({}); }

    void dismiss(Node* sender = nullptr) override;

protected:
    /// Follows the dismiss target.
    virtual void onDismiss() {}
};
