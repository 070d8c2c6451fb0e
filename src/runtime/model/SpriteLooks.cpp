// How an actor looks: its place in view, its texts, costumes and effects. The background's looks are the stage's.

#include <algorithm>

#include "engine/render/Label.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/model/actor/MediaList.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "util/text/Text.h"

namespace runtime {
namespace {

// Reads and changes an actor's appearance through its node; an actor without a node is treated as
// the background, so costume and opacity changes go to the stage while size queries give zero.
// Costumes live in the list behind m_pCostumes, and m_iCurrentCostume marks the one in use.
// Filters are first only recorded by setFilter and take effect when applyFilters runs, whereas
// visual effects go to the node at once.
constexpr double kSmallestReachableSide = 8;
constexpr uint8_t kOpaque = 255;

Stage& stage() {
    return *Runtime::sharedInstance()->getStage();
}

/// The place on one axis at which a picture of `size`, standing on `centre`, is back in view.
double placeInView(double place, double stageSize, double size, double centre) {
    // Only the standing point is tested, so a picture that merely overlaps an edge stays put. On a
    // stage 480 wide, a centred picture of 100 moves from -5 to 50 and from 500 to 430.
    if (place < 0) return size - centre;
    return place > stageSize ? stageSize - centre : place;
}

std::string_view firstFamily(std::string_view families) {
    const size_t comma = families.find(',');
    // "Arial,Helvetica" gives "Arial"; without a comma the whole text is the family, and a leading
    // comma leaves the list uncut.
    return comma == 0 ? families : families.substr(0, comma);
}

uint8_t opacityForGhost(int percent) {
    // The clamp keeps the result within a byte. A ghost of 25 gives 255 * 75 / 100 = 191, rounded
    // down.
    return static_cast<uint8_t>(kOpaque * (100 - std::clamp(percent, 0, 100)) / 100);
}

}

double Sprite::getCx() const {
    return m_pNode ? m_pNode->spriteGetCx() : 0;
}

double Sprite::getCy() const {
    return m_pNode ? m_pNode->spriteGetCy() : 0;
}

double Sprite::getWidth() const {
    return m_pNode ? m_pNode->spriteGetWidth() : 0;
}

double Sprite::getHeight() const {
    return m_pNode ? m_pNode->spriteGetHeight() : 0;
}

bool Sprite::isVisible() const {
    // The background has no node and counts as visible.
    return !m_pNode || m_pNode->spriteIsVisible();
}

void Sprite::bringIntoView() {
    if (!m_pNode) return;
    for (const double side : {getWidth(), getHeight()}) {
        // Each side is checked against the scale left by the previous one, and the scale only
        // grows. A 100 by 20 picture at 0.05 is first raised to 0.08 for its width, then to 0.4
        // for its height.
        if (side > 0 && side * m_pNode->spriteGetScale() < kSmallestReachableSide)
            m_pNode->spriteSetScale(kSmallestReachableSide / side);
    }
    // Read after the loop, since the size used for the placement depends on the corrected scale.
    const double scale = m_pNode->spriteGetScale();
    m_pNode->spriteSetPosition(
        placeInView(m_pNode->spriteGetPositionX(), stage().getWidth(), getWidth() * scale, getCx() * scale),
        placeInView(m_pNode->spriteGetPositionY(), stage().getHeight(), getHeight() * scale, getCy() * scale));
    m_pNode->spriteShow();
}

// Texts

void Sprite::setText(std::string_view text) {
    m_sText = text;
    // Turns a written backslash followed by "n" into a real line break.
    util::replaceAll(m_sText, "\\n", "\n");
}

engine::Label* Sprite::showLabel(std::string_view text) {
    engine::Label* label = m_pNode ? m_pNode->spriteSetLabel(text) : nullptr;
    if (!label) return nullptr;
    label->setFontName(Utils::mapFont(firstFamily(m_pen.fontName)));
    label->setFontSize(m_pen.fontSize);
    // The pen's transparency is dropped, so the text is drawn opaque.
    label->setColor(engine::Color::rgba(m_pen.fontColor).withAlpha(kOpaque));
    return label;
}

// Costumes

Sprite::Costumes& Sprite::getCostumes() {
    return m_pCostumes->items();
}

const Sprite::Costumes& Sprite::getCostumes() const {
    return m_pCostumes->items();
}

void Sprite::addCostume(engine::Ref<Costume> costume) {
    m_pCostumes->add(std::move(costume), "TEXT_IDE_DEFAULT_COSTUME_NAME", "TEXT_IDE_UNIQUE_COSTUME_NAME_FORMAT");
}

int Sprite::getNumCostumes() const {
    return m_pCostumes->count();
}

Costume* Sprite::getCostume(int index) const {
    // The index is wrapped before the lookup, unlike in hasCostumeIdx, which tests it as given.
    return m_pCostumes->at(m_pCostumes->wrap(index));
}

bool Sprite::hasCostumeIdx(int index) const {
    return m_pCostumes->has(index);
}

bool Sprite::hasCostumeWithName(std::string_view name) const {
    return m_pCostumes->find(name).has_value();
}

int Sprite::getCostumeIdxByName(std::string_view name) const {
    return m_pCostumes->findByNameOrNumber(name);
}

void Sprite::setCostume(int index, bool force) {
    Costume* costume = getCostume(index);
    if (costume) {
        const int previous = std::exchange(m_iCurrentCostume, m_pCostumes->wrap(index));
        // Choosing the costume already in use does nothing unless forced, which spares the node or
        // stage a needless change.
        if (m_iCurrentCostume == previous && !force) return;
    }
    if (!m_pNode) {
        stage().stageSetBackground(costume);
    } else if (costume) {
        m_pNode->spriteSetSpriteImg(costume);
    }
}

void Sprite::deleteCostumeByName(std::string_view name) {
    if (const std::optional<int> index = m_pCostumes->remove(name)) {
        // After the removal another costume can have the same index as before, so the current one
        // is reset first; otherwise setCostume could take the new one for unchanged and return
        // early.
        m_iCurrentCostume = kNoCostume;
        setCostume(*index);
    }
}

void Sprite::deleteAllCostumes() {
    getCostumes().clear();
}

bool Sprite::renameCostume(Costume* costume, std::string_view name) {
    return m_pCostumes->rename(*costume, name);
}

void Sprite::nextCostumeInGroup(std::string_view prefix, int steps) {
    if (m_pCostumes->empty()) return;
    const int current = m_pCostumes->wrap(m_iCurrentCostume);
    if (!getCostume(current)->getName().starts_with(prefix)) {
        // From outside the group, the search starts at the beginning of the list; if nothing
        // matches, the current costume stays.
        setCostume(m_pCostumes->findInGroup(prefix, 0).value_or(current));
    } else {
        setCostume(m_pCostumes->findInGroup(steps < 0 ? "" : prefix, current + 1).value_or(current));
    }
}

void Sprite::useVideoAsCostume(bool still) {
    if (m_pNode) m_pNode->spriteSetVideoImg(still);
}

// Filters and visual effects

void Sprite::setFilter(std::string_view name, int value) {
    m_bFiltersChanged = true;
    if (const auto filter = std::ranges::find(m_vFilters, name, &Filter::name); filter != m_vFilters.end()) {
        // A filter set again keeps its place in the list, which matters because applyFilters works
        // in that order and the last opacity set there wins.
        filter->value = value;
    } else {
        m_vFilters.push_back({std::string(name), value});
    }
}

std::optional<int> Sprite::getFilter(std::string_view name) const {
    const auto filter = std::ranges::find(m_vFilters, name, &Filter::name);
    return filter == m_vFilters.end() ? std::nullopt : std::optional(filter->value);
}

void Sprite::clearFilters() {
    // Opacity is restored at once, because with the list emptied and the flag lowered applyFilters
    // would have nothing left to undo it with.
    _setOpacity(kOpaque);
    m_vFilters.clear();
    m_bFiltersChanged = false;
}

void Sprite::applyFilters() {
    // Lowers the flag as it tests it, so repeated calls cost nothing until setFilter records
    // another value.
    if (!std::exchange(m_bFiltersChanged, false)) return;
    for (const Filter& filter : m_vFilters) {
        if (filter.name == "ghost" || filter.name == "opacity") _setOpacity(opacityForGhost(filter.value));
    }
}

void Sprite::_setOpacity(uint8_t opacity) {
    if (m_pNode) {
        m_pNode->setOpacity(opacity);
    } else {
        stage().stageSetBackgroundOpacity(opacity);
    }
}

void Sprite::setVisualEffect(std::string_view name, float value) {
    if (m_pNode) m_pNode->setVisualEffect(name, value);
}

void Sprite::clearVisualEffect() {
    if (m_pNode) m_pNode->clearVisualEffect(true);
}

}
