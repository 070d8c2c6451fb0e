/*
 * Keeps at most one error callback in a shared record: a later report replaces an earlier one.
 */
#include "platform/UnsavedWork.h"

#include <optional>
#include <utility>

#include "engine/core/Immortal.h"

namespace platform {
namespace {

struct Failure {
    std::optional<engine::Callback<>> showError;
};

}

void UnsavedWork::report(engine::Callback<> showError) {
    engine::immortal<Failure>().showError = std::move(showError);
}

bool UnsavedWork::exists() {
    return engine::immortal<Failure>().showError.has_value();
}

void UnsavedWork::showErrorIfAny() {
    // Emptied before the call, so a callback that reports a new failure does not lose it.
    if (const auto showError = std::exchange(engine::immortal<Failure>().showError, std::nullopt))
        engine::notify(*showError);
}

}
