#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/MediaTypes.h"
#include "editor/properties/PropertiesPanel.h"
#include "engine/core/Ref.h"
#include "engine/ui/EditBox.h"

namespace engine {
class Dictionary;
class ScrollView;
}

namespace runtime {
class Sprite;
}

namespace editor {

class PaintEditor;
class PaintEditorImage;

/// The costumes of an actor, or the scenes of the stage: one row each to rename, show, copy, paint or remove, and a
/// button that adds more from the media chooser or the paint editor.
class CostumesPanel : public PropertiesPanel, public engine::EditBoxDelegate {
public:
    // Tags of a row's parts, plus the costume's index.
    static constexpr int kNameTag = 256;
    static constexpr int kEditTag = 512;
    static constexpr int kRemoveTag = 768;
    static constexpr int kThumbnailTag = 1024;
    static constexpr int kCopyTag = 1280;
    static constexpr int kRowMenuTag = 65408;

    static CostumesPanel* create(runtime::Sprite* actor, engine::Size size) {
        return engine::create<CostumesPanel>(actor, size);
    }
    using PropertiesPanel::init;
    bool init(runtime::Sprite* actor, engine::Size size);

    void layout() override;
    void refresh() override;

    /// One frame for each costume, in order, each from its picture file and with its centre. A character's
    /// placeholder costume is left out; a costume whose file is missing is a blank frame.
    static std::vector<std::unique_ptr<PaintEditorImage>> createPaintEditorImages(runtime::Sprite* actor);
    /// What the costumes of `actor` become when the paint editor hands back `images`: one costume each, after a
    /// character's placeholder. An empty list changes nothing. Gives whether anything changed.
    static bool replaceCostumes(runtime::Sprite* actor, const std::vector<PaintEditorImage*>* images);

    void addCostume(engine::MenuItem* sender);
    void switchCostume(engine::MenuItem* sender);
    void deleteCostume(engine::MenuItem* sender);
    void copyCostume(engine::MenuItem* sender);
    void editCostume(engine::MenuItem* sender);
    void _addCostume(const ChosenMedia& media);
    void _editCostume(PaintEditor* sender, const std::vector<PaintEditorImage*>* images);
    void _addDrawingCostume(PaintEditor* sender, const std::vector<PaintEditorImage*>* images);
    /// Opens the character builder on the actor's character, with a way to its presets. Only a skeleton actor has one.
    void editCharacter(engine::Object* sender);
    /// The builder's Save: the actor wears the character it hands back.
    void _editCharacter(engine::Dictionary* costume);
    /// The chooser's Draw.
    void onMediaChooserPaintSelected();
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    float _getLineOffset() const;
    engine::ScrollView* getScrollView() const { return m_pScroll; }
    engine::Menu* getRowMenu() const;
    engine::EditBox* getNameBox(int index) const;
    engine::MenuItem* getAddButton() const { return m_pAddButton; }

private:
    bool _isStage() const;
    MediaTypes _kinds() const;
    void _paintResult(const std::vector<PaintEditorImage*>* images);
    void _changed(bool undo);
    void _openPaintEditor(std::vector<std::unique_ptr<PaintEditorImage>> frames, const std::string& file,
                          const std::string& name, bool newDrawing);

    engine::Ref<runtime::Sprite> m_pActor;
    engine::Label* m_pTitle = nullptr;
    engine::MenuItem* m_pAddButton = nullptr;
    engine::Menu* m_pAddMenu = nullptr;
    engine::ScrollView* m_pScroll = nullptr;
    int m_iPaintIndex = -1;
};

}
