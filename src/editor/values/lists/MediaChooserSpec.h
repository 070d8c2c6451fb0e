#pragma once

#include <string>
#include "editor/blocks/RenderLabelInput.h"

#include "editor/MediaTypes.h"
#include "engine/core/Object.h"

namespace editor {

/// The last entry of a combo dropdown, which adds a sound, a costume or a background and names it in the socket.
class MediaChooserSpec : public engine::Object {
public:
    bool init(std::string_view label, RenderLabelInput* socket);

    /// Opens the media chooser, which keeps this spec alive until it has answered.
    virtual void launchChooser();
    virtual MediaTypes mediaTypesToChooseFrom() const = 0;
    virtual void addSelectedEntity(const ChosenMedia& media) = 0;

    const std::string& getLabel() const { return m_sLabel; }
    RenderLabelInput* getInput() const { return m_pInput; }

protected:
    /// Names the new media in the socket, and redraws the script. Records no undo step.
    void _nameInSocket(const std::string& name);

private:
    std::string m_sLabel;
    engine::Ref<RenderLabelInput> m_pInput;
};

/// Adds one sound to the actor being edited.
class SoundChooserSpec : public MediaChooserSpec {
public:
    static SoundChooserSpec* create(RenderLabelInput* socket);
    MediaTypes mediaTypesToChooseFrom() const override { return MediaTypes::xSound; }
    void addSelectedEntity(const ChosenMedia& media) override;
};

/// Adds a costume, or all costumes of a chosen actor, to the actor being edited.
class CostumeChooserSpec : public MediaChooserSpec {
public:
    static CostumeChooserSpec* create(RenderLabelInput* socket);
    MediaTypes mediaTypesToChooseFrom() const override;
    void addSelectedEntity(const ChosenMedia& media) override;
};

/// Adds a background to the stage.
class SceneChooserSpec : public MediaChooserSpec {
public:
    static SceneChooserSpec* create(RenderLabelInput* socket);
    MediaTypes mediaTypesToChooseFrom() const override { return MediaTypes::xScene; }
    void addSelectedEntity(const ChosenMedia& media) override;
};

}
