#pragma once

#include "editor/blocks/RenderLabelInput.h"
#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {

/// A dial with a handle on its rim and a number in its middle. Directions ("angle") point up at 0 and turn clockwise;
/// maths angles ("mathangle") point right at 0 and turn the other way. Releasing the handle or the return key of the
/// number writes the angle, as a number; any other touch closes it unchanged.
class AngleChooser : public Dialog, public engine::EditBoxDelegate {
public:
    static AngleChooser* create(RenderLabelInput* socket, bool direction) {
        return engine::create<AngleChooser>(socket, direction);
    }
    using Dialog::init;
    bool init(RenderLabelInput* socket, bool direction);

    /// In the maths convention, in degrees.
    void setAngle(double degrees);
    /// In the socket's convention, to hundredths.
    double getAngle() const;
    /// In the socket's convention.
    double getShownAngle() const;

    engine::EditBox* getNumberField() const { return m_pNumber; }
    engine::Node* getHandle() const { return m_pHandle; }
    engine::Node* getDial() const { return m_pDial; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override { box->setPosition(box->getPosition()); }
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

private:
    engine::Point _inContent(const engine::Touch& touch) const;
    void _commit();

    engine::Ref<RenderLabelInput> m_pInput;
    engine::Sprite* m_pDial = nullptr;
    engine::Sprite* m_pHandle = nullptr;
    engine::EditBox* m_pNumber = nullptr;
    double m_fAngle = 0;
    bool m_bDirection = true;
};

}
