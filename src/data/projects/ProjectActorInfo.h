#pragma once

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"

namespace engine {
class Texture;
}

namespace data {

/// An actor of another project, as the actor selector offers it: with a costume's file name or a rendered picture.
class ProjectActorInfo : public engine::Object {
public:
    static ProjectActorInfo* create(std::string label) { return engine::create<ProjectActorInfo>(std::move(label)); }
    explicit ProjectActorInfo(std::string label) : m_sLabel(std::move(label)) {}

    const std::string& getLabel() const { return m_sLabel; }
    const std::string& getImg() const { return m_sImg; }
    void setImg(std::string img) { m_sImg = std::move(img); }
    engine::Texture* getTexture() const { return m_pTexture; }
    void setTexture(engine::Ref<engine::Texture> texture) { m_pTexture = std::move(texture); }

private:
    std::string m_sLabel;
    std::string m_sImg;
    engine::Ref<engine::Texture> m_pTexture;
};

/// Reads the actors of one document, a project's or a level's.
class ProjectActorInfoCreator {
public:
    explicit ProjectActorInfoCreator(std::string indexFile) : m_sIndexFile(std::move(indexFile)) {}

    /// In the document's order, without the actors that have nothing to show.
    std::vector<engine::Ref<ProjectActorInfo>> createProjectActorInfo() const;

private:
    std::string m_sIndexFile;
};

}
