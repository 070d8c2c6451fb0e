/*
 * Lets the service host be edited in one text box and applies the change when editing ends. The
 * box shows the stored value with its password masked, and m_sShown remembers exactly that text,
 * so an untouched box can be told from an edited one. On a change the mask is turned back into the
 * stored password, the value is saved, and only then are the server settings loaded again and the
 * change-server command run.
 */
#include "appui/settings/SecretSettings.h"

#include <algorithm>

#include "command/app/SignOutCommands.h"
#include "data/net/ServerUtils.h"
#include "data/storage/Prefs.h"
#include "platform/Settings.h"
#include "util/text/Text.h"

using namespace engine;

namespace appui {

namespace {

constexpr std::string_view kMask = "********";
constexpr Color kLabelColor{153, 222, 252};

}

std::string SecretSettings::maskedValue(const std::string& stored) {
    std::vector<std::string> parts = runtime::Utils::split(stored, ":");
    // Only three parts with a password between them are masked: "user:pw:host" becomes
    // "user:********:host", while a plain host comes back as it is.
    if (parts.size() != 3 || parts[1].empty()) return stored;
    return parts[0] + ":" + std::string(kMask) + ":" + parts[2];
}

std::string SecretSettings::unmaskedValue(const std::string& text, const std::string& stored) {
    std::vector<std::string> parts = runtime::Utils::split(text, ":");
    const std::vector<std::string> before = runtime::Utils::split(stored, ":");
    // The old password is put back only if the middle part is exactly the mask and the stored
    // value has three parts to take it from. So the user name or host can be edited without typing
    // the password again.
    if (parts.size() != 3 || parts[1] != kMask || before.size() != 3) return text;
    return parts[0] + ":" + before[1] + ":" + parts[2];
}

bool SecretSettings::init() {
    if (!VexlorLayer::init()) return false;
    setKeypadEnabled(true);
    _configureBackground("common/settings-bg.jpg");

    const Size window = windowSize();
    const float left = std::floor(_getSafeMargin(dp(10)));
    const float top = window.height * 5 / 6;
    Label* label = makeLabel(tr("TEXT_SECRET_SETTINGS_HOST"), dp(20), {.color = kLabelColor});
    addAt(this, label, {0, 0.5f}, {left, top - heightOf(label) / 2});

    const float x = left + widthOf(label) + dp(10);
    // The box ends at least as far from the right edge as the label starts from the left one.
    const Size size{std::min(dp(600 + 20 * dp(1)), window.width - x - left), dp(48)};
    m_pField = EditBox::create(size, makeFrame("controls/input.png", size));
    m_pField->setTag(kHostFieldTag);
    m_pField->setDelegate(this);
    m_pField->setFont(fonts::kPlain, dp(20));
    m_pField->setFontColor(colors::kWhite);
    const std::string stored = data::Prefs::prefs()->getValue(kHostKey);
    m_sShown = maskedValue(stored);
    // The built-in host is a hint, shown while the box is empty, never a value.
    m_pField->setPlaceHolder(platform::Settings::current().serviceHost);
    m_pField->setText(m_sShown);
    m_pField->setInputMode(InputMode::Url);
    m_pField->setInputFlag(InputFlag::Sensitive);
    m_pField->setReturnType(ReturnType::Done);
    addAt(this, m_pField, {0, 0.5f}, {x, top - size.height / 2});
    return true;
}

void SecretSettings::editBoxEditingDidEnd(EditBox* editBox) {
    if (!editBox || editBox->getTag() != kHostFieldTag) return;
    // An edit that changed nothing must not sign anybody out or delete their projects.
    const std::string text = editBox->getText();
    if (text == m_sShown) return;

    data::Prefs* prefs = data::Prefs::prefs();
    const std::string value = unmaskedValue(text, prefs->getValue(kHostKey));
    // Stored before the two calls below, so that whatever they read from the setting is the new
    // value.
    prefs->setValue(kHostKey, value, data::Prefs::Write::Flush);
    // A newly typed password is masked at once. Remembering the masked text also makes the next
    // end of editing, with nothing changed, return early.
    m_sShown = maskedValue(value);
    if (m_sShown != text) editBox->setText(m_sShown);
    ServerUtils::load();
    command::ChangeServerCommand().execute();
}

}
