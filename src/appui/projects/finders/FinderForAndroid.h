#pragma once

#include "appui/projects/finders/FinderBase.h"

namespace appui {

/// The create screen of the English app on Android. A category opens the home edition's template list.
class FinderForAndroid : public FinderBase {
public:
    static constexpr const char* kCategoryFile = "exploreForAndroid.json";

    /// `state` may be null.
    static FinderForAndroid* create(BackStackState* state) { return engine::create<FinderForAndroid>(state); }

    std::string logId() const override { return "finderforandroid"; }

protected:
    std::string getFinderResourceFile() const override { return kCategoryFile; }
    void showSamples(engine::MenuItem* sender) override;
};

/// The create screen of every language but English.
class I18NFinder : public FinderBase {
public:
    static I18NFinder* create(BackStackState* state) { return engine::create<I18NFinder>(state); }

    std::string logId() const override { return "i18nfinder"; }

protected:
    std::string getFinderResourceFile() const override { return VexlorI18N::getFinderResourceFile(kTreeFile); }
};

}
