#pragma once

#include "data/i18n/VexlorI18N.h"
#include "editor/values/lists/DropdownTableViewCell.h"
#include "engine/core/Ref.h"
#include "engine/render/Label.h"

class VexlorRadioButton;

namespace appui {

/// One row of the language list: the language's own name over its name in the app's language, and a radio button.
class LanguageCard : public editor::DropdownTableViewCell {
public:
    static constexpr int kFirstTag = 1301;

    static LanguageCard* create(engine::Size size, const LanguageDescription& language, int tag) {
        return engine::create<LanguageCard>(size, language, tag);
    }
    using DropdownTableViewCell::init;
    bool init(engine::Size size, const LanguageDescription& language, int tag);

    void update(const LanguageDescription& language, int tag);
    int getLanguageTag() const { return m_iLanguageTag; }
    bool isMarked() const;
    const std::string& getNativeName() const { return m_pNativeName->getString(); }

private:
    int m_iLanguageTag = 0;
    engine::Ref<engine::Label> m_pName;
    engine::Ref<engine::Label> m_pNativeName;
    engine::Ref<VexlorRadioButton> m_pRadio;
};

}
