#include "runtime/hardware/DeviceUIHelper.h"

#include <algorithm>
#include <array>

#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"

namespace appui {
namespace {

struct Category {
    std::string_view key;
    std::string_view name;
};

constexpr std::string_view kBoardCategory = "vexlorvm";
/// The board's blocks that other actors of its project can use.
constexpr std::string_view kTetheredBoardCategory = "vexlorvm-tether";

/// The first kind that an actor is bound to decides.
// clang-format off
constexpr Category hwType2BlockCategory[] = {
    {"drone", "hardware-drone"},
    {"hue", "hardware-hue"},
    {"sphero", "hardware-sphero"},
    {"ollie", "hardware-sphero"},
    {"jumping_sumo", "hardware-jumping-sumo"},
    {"wedo2", "hardware-wedo2"},
    {"vexlorvm", kBoardCategory},
    {"micro_bit", kBoardCategory},
};
// clang-format on

constexpr Category hwTypeModel2BlockCategory[] = {
    {"mambo", "hardware-drone-mambo"},
    {"swing", "hardware-drone-swing"},
};

/// In the order of their help pages.
constexpr std::array<std::string_view, 4> kSupportedKinds = {"drone", "jumping_sumo", "wedo2", "micro_bit"};

const runtime::Runtime::SpriteList& actors() {
    return runtime::Runtime::sharedInstance()->getSprites();
}

}

bool DeviceUIHelper::hasHardwareUIController(const runtime::Sprite* actor) {
    return actor->hasHardware("drone") || actor->hasHardware("jumping_sumo");
}

int DeviceUIHelper::getHardwareHelpId(const runtime::Sprite* actor) {
    const auto kind = std::ranges::find_if(kSupportedKinds, [actor](auto name) { return actor->hasHardware(name); });
    return kind == kSupportedKinds.end() ? kNoHelp : static_cast<int>(kind - kSupportedKinds.begin());
}

bool DeviceUIHelper::requiresRuntimeEvents(const runtime::Sprite* actor) {
    return actor->hasHardware("ollie") || actor->hasHardware("drone") || actor->hasHardware("wedo2");
}

std::optional<std::string_view> DeviceUIHelper::getBlocksCategoryForDevice(const runtime::Sprite* actor) {
    for (const auto& [kind, category] : hwType2BlockCategory) {
        if (actor->hasHardware(kind)) return category;
    }
    return std::nullopt;
}

std::string_view DeviceUIHelper::getBlocksCategoryForDeviceModel(const runtime::Sprite* actor) {
    for (const auto& [model, category] : hwTypeModel2BlockCategory) {
        if (actor->getHardwareModel() == model) return category;
    }
    return {};
}

std::vector<std::string> DeviceUIHelper::allSpriteBlockCategories() {
    std::vector<std::string> categories;
    for (const runtime::Sprite* actor : actors()) {
        if (!hasHardware(actor)) continue;
        for (const auto& [kind, own] : hwType2BlockCategory) {
            // Of the two kinds of board, only the micro:bit can be tethered.
            if (kind == "vexlorvm" || !actor->hasHardware(kind)) continue;
            const std::string_view category = own == kBoardCategory ? kTetheredBoardCategory : own;
            if (std::ranges::find(categories, category) == categories.end()) categories.emplace_back(category);
        }
    }
    return categories;
}

runtime::Sprite* DeviceUIHelper::spriteForHardware(std::string_view kind) {
    for (runtime::Sprite* actor : actors()) {
        if (actor->hasHardware(kind)) return actor;
    }
    return nullptr;
}

std::vector<std::string> DeviceUIHelper::getHardwareIds() {
    std::vector<std::string> ids;
    for (const runtime::Sprite* actor : actors()) {
        for (const auto& variable : actor->getVariables()) {
            if (variable.name.str().starts_with("hardware_")) ids.push_back(variable.name.str());
        }
    }
    return ids;
}

bool DeviceUIHelper::hasMicrobit(std::span<const std::string> hardwareIds) {
    return std::ranges::find(hardwareIds, "hardware_micro_bit_id") != hardwareIds.end();
}

}
