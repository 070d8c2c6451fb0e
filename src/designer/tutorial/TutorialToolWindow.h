#pragma once

#include <string>
#include <vector>

#include "designer/EditorState.h"
#include "designer/dnd/Draggable.h"
#include "engine/core/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ScrollView.h"
#include "runtime/sound/VexlorUIAccessibility.h"
#include "runtime/tutorial/TutorialElement.h"

namespace data {
class Tutorial;
}
namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}
namespace editor {
class RenderBlock;
class TutorialToolWindowListener;
class ProjectEditor;
}
class SystemButton;
class ImageButton;
class TouchInterceptor;

/// The panel of a step tutorial in the project editor: one step at a time, as a scrolling column of headings, text,
/// list items, pictures, play buttons and code blocks, with Back and Next (Done on the last step) and the step's
/// voice-over. Unlocked blocks can be dragged out to the script canvas; code dropped onto the panel is thrown away.
/// It also says which view and actor the current and the next step expect.
class TutorialToolWindow : public engine::LayerColor,
                           public editor::Draggable,
                           public VexlorUIAccessibility,
                           public engine::ScrollViewDelegate {
public:
    using StepLists = std::vector<data::TutorialElements>;

    static TutorialToolWindow* create() { return engine::create<TutorialToolWindow>(); }
    bool init() override;
    ~TutorialToolWindow() override;

    /// Does not lay out.
    void show(StepLists lists, data::Tutorial* tutorial);
    void setListener(editor::TutorialToolWindowListener* listener) { m_pListener = listener; }
    int getNumSteps() const { return static_cast<int>(m_vSteps.size()); }
    int getCurrentStep() const { return m_iCurrentStep; }
    void advanceStep();
    /// Clamped to the steps there are.
    void advanceStepTo(int index);
    void onBack();
    void onNext();
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    void setTouchInterceptionEnabled(bool enabled);
    void layout();

    editor::EditorState getExpectedEditorState() const;
    editor::EditorState getEditorStateForNextStep() const;
    const std::string& getExpectedContext() const { return m_sExpectedContext; }
    const std::string& getExpectedActor() const { return m_sExpectedActor; }
    const std::string& getExpectedStage() const { return m_sExpectedStage; }
    const std::string& getBlockId() const { return m_sBlockId; }
    const std::string& getEndBlockId() const { return m_sEndBlockId; }
    /// The code blocks of the step on display.
    const std::vector<engine::Ref<editor::RenderBlock>>& getRenderedBlocks() const { return m_vRenderedBlocks; }
    SystemButton* getNextButton() const { return m_pNextButton; }
    SystemButton* getBackButton() const { return m_pBackButton; }
    ImageButton* getReplayButton() const { return m_pReplayButton; }
    /// Shows while part of the step lies below the visible area.
    engine::Node* getMoreBelowSign() const { return m_pMoreBelow; }
    engine::ScrollView* getScrollView() const { return m_pScroll; }

    void scrollViewDidScroll(engine::ScrollView*) override { _refreshMoreBelow(); }

    // Draggable

    engine::Node* getEditNode(int, int) override { return nullptr; }
    void edit(engine::Node*, int, int) override {}
    bool canDrag(int x, int y) override;
    editor::DragObject* getDragObject(int x, int y) override;
    void dragOver(editor::DragObject*, int, int) override {}
    bool canDrop(editor::DragObject* drag, int x, int y) override;
    bool drop(editor::DragObject* drag, int x, int y) override;
    void dragCanceled(editor::DragObject* drag, bool animated) override;
    /// False while the panel is closed, so that it takes no drops then.
    bool viewVisible() override;
    engine::Rect getBounds() override { return getBoundingBox(); }
    void dragReset() override {}
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

private:
    /// A rendered block and the element it shows.
    struct Shown {
        engine::Ref<editor::RenderBlock> view;
        const data::TutorialElement* element;
        float height;
        bool locked;
    };

    void _refreshMoreBelow();
    void _replay();
    void _play();
    void _placeElements(float contentWidth);
    editor::RenderBlock* _hitBlock(int x, int y, const data::TutorialElement** element) const;
    void _navigateTo(const data::TutorialElement& element);
    static editor::ProjectEditor* _editor();

    engine::Ref<data::Tutorial> m_pTutorial;
    StepLists m_vSteps;
    int m_iCurrentStep = 0;
    editor::TutorialToolWindowListener* m_pListener = nullptr;
    bool m_bEnabled = true;
    float m_fPadding = 0;
    std::vector<engine::Ref<editor::RenderBlock>> m_vRenderedBlocks;
    std::vector<Shown> m_vShown;
    std::string m_sExpectedContext = "*";
    std::string m_sExpectedActor;
    std::string m_sExpectedStage;
    std::string m_sBlockId = "-1";
    std::string m_sEndBlockId = "-1";
    /// Of the footer strip, in the window's units; the scroll view starts there.
    float m_fFooterTop = 0;
    /// The bottom of what the step shows, in the scroll view's container.
    float m_fContentBottom = 0;

    engine::Ref<engine::ScrollView> m_pScroll;
    engine::Ref<TouchInterceptor> m_pInterceptor;
    engine::Ref<engine::Sprite> m_pFooter;
    engine::Ref<engine::Menu> m_pButtons;
    engine::Ref<SystemButton> m_pBackButton;
    engine::Ref<SystemButton> m_pNextButton;
    engine::Ref<engine::Label> m_pStepLabel;
    engine::Ref<ImageButton> m_pReplayButton;
    engine::Ref<engine::Node> m_pMoreBelow;
};
