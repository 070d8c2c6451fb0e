// VexlorI18N: what each language is offered, and how its texts are made to fit.

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "engine/render/Label.h"
#include "platform/CppUtil.h"
#include "util/text/Text.h"
#include "util/text/Utf8.h"

namespace {

constexpr float kFullSize = 1;
constexpr float kSlightlySmaller = 0.9F;
constexpr float kSmaller = 0.8F;
constexpr int kScaleTrials = 3;

// Nothing sets it: the features below stay English only.
constexpr bool kSupportAllOverride = false;

bool isLanguageAmong(std::initializer_list<std::string_view> codes) {
    // Codes must match exactly: "es" does not cover "es-MX", so each variant has to be listed.
    return std::ranges::count(codes, VexlorI18N::getLanguage()) > 0;
}

}

bool VexlorI18N::_supportsAll() {
    return kSupportAllOverride || isEnglish();
}

bool VexlorI18N::supportsGuides() {
    return _supportsAll() || isLanguageAmong({"fr", "de", "ja", "zh-CN", "es-MX"});
}

float VexlorI18N::homeScreenCabinetSubtitleScaleFactor() {
    return isLanguageAmong({"ja", "fr"}) ? kSmaller : kFullSize;
}

float VexlorI18N::tourTextScaleFactor() {
    return isLanguageAmong({"ja", "de"}) ? kSlightlySmaller : kFullSize;
}

float VexlorI18N::settingsClassroomTextScaleFactor() {
    return isLanguageAmong({"ja"}) ? kSlightlySmaller : kFullSize;
}

bool VexlorI18N::resizeFinderCategoryNameForSpanish(std::string_view name) {
    // Compares with the translated text itself, so a change to that translation must be made here
    // too. The same goes for the Swedish name below.
    return isLanguageAmong({"es", "es-ES", "es-MX"}) && name == "Proyectos para principiantes";
}

bool VexlorI18N::resizeFinderCategoryNameForSwedish(std::string_view name) {
    return isLanguageAmong({"sv"}) && name == "Anslutningsbara leksaker";
}

// Shrinks a label that is too high by trying a few scales between the ratio of the heights and
// full size. A smaller scale also lets more text onto each line, so the plain ratio is often
// smaller than needed.
void VexlorI18N::scaleText(engine::Label* label, engine::Size size) {
    if (isEnglish()) return;
    const float height = label->getBoundingBox().size.height;
    // Besides labels that already fit, this turns away a size without height, which would make the
    // lower bound 0 or negative; _fits divides by the scale.
    if (height <= size.height || size.height <= 0) return;

    // Taken before the trials, since each of them overwrites the label's dimensions and must start
    // from the first width.
    const engine::Size dimensions = label->getDimensions();
    // A label 100 high for a space of 50 starts with a lower bound of 0.5 and a first trial at
    // 0.75.
    float low = size.height / height;
    float high = kFullSize;
    float scale = (low + high) / 2;
    bool fits = false;
    for (int trial = 0; trial < kScaleTrials; ++trial) {
        fits = _fits(label, size, dimensions, scale);
        if (fits) {
            scale = low = (scale + high) / 2;
        } else {
            scale = high = (low + scale) / 2;
        }
    }
    // The trials change the label itself, so after one that fitted there is nothing left to apply.
    if (!fits) _fits(label, size, dimensions, low);
}

// Not a mere test: the label keeps the scale and dimensions it was tried with.
bool VexlorI18N::_fits(engine::Label* label, engine::Size size, engine::Size dimensions, float scale) {
    label->setScale(scale);
    // Widened by as much as the scale shrinks it, so the width on screen stays the same: 200 at
    // 0.8 becomes 250, shown as 200.
    label->setDimensions({dimensions.width / double{scale}, dimensions.height});
    // A height exactly equal to the space counts as not fitting.
    return label->getBoundingBox().size.height < size.height;
}

void VexlorI18N::scaleTextWidth(engine::Label* label, engine::Size size) {
    if (isEnglish()) return;
    const float width = label->getBoundingBox().size.width;
    // Scales without wrapping the text anew: a width of 300 for a space of 240 gives 0.8, and the
    // height shrinks with it.
    if (width > size.width) label->setScale(size.width / width);
}

std::string VexlorI18N::formatForDevice(std::string_view text) {
    // The device's name is put in as it stands here, in English for every language.
    return util::formatText(text, data::CppUtil::isPhone() ? "Android phone" : "Android tablet");
}

bool VexlorI18N::isMultiByte(std::string_view text) {
    return !util::isASCII(text);
}

std::optional<std::wstring> VexlorI18N::s2ws(std::string_view text) {
    return util::utf8::decode(text);
}

std::optional<std::string> VexlorI18N::ws2s(std::wstring_view text) {
    return util::utf8::encode(text);
}
