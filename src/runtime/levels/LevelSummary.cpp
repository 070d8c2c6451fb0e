#include "runtime/levels/LevelSummary.h"

#include "data/projects/ProjectHelper.h"
#include "util/JsonUtils.h"

namespace runtime {

using util::JsonDocument;
using util::JsonUtils;

LevelSummary::LevelSummary(std::string_view name, std::string_view screenshotId, int levelId)
    : m_sName(name),
      m_sScreenshotId(screenshotId),
      m_pDocument(std::make_unique<JsonDocument>()),
      m_iLevelId(levelId) {}

LevelSummary::~LevelSummary() = default;

void LevelSummary::setName(std::string_view name) {
    m_sName = name;
    if (!m_bCached) return;
    util::JsonValue& level =
        m_iLevelId == kFirstLevelId ? *JsonUtils::getWriteableObject(getDoc(), "project", &getDoc()) : getDoc();
    if (JsonUtils::find(level, "name")) JsonUtils::set(level, "name", m_sName, getDoc().GetAllocator());
}

void LevelSummary::copyData(const LevelSummary& other) {
    JsonUtils::copy(other.getDoc(), getDoc().GetAllocator()).Swap(getDoc());
    m_iTag = other.m_iTag;
    m_bCached = other.m_bCached;
    m_bCacheDirty = other.m_bCacheDirty;
    m_bDeleted = other.m_bDeleted;
}

void LevelSummary::copyProjectDataToLevelData(const LevelSummary& firstLevel) {
    data::ProjectHelper::copyProjectDataToLevelData(firstLevel.getDoc(), getDoc());
    m_iTag = firstLevel.m_iTag;
    m_bCached = firstLevel.m_bCached;
    m_bCacheDirty = true;
}

void LevelSummary::initEmptyLevelAndCopyAttributes(const LevelSummary& other) {
    data::ProjectHelper::initEmptyLevelAndCopyAttributes(other.getDoc(), getDoc());
}

}
