/*
 * Lays out a tour page with a picture above a title and makes both fade as the page moves. The
 * longer `init` overloads store their values and then call the shorter ones, because the shortest
 * reads them through the virtual getters. It first places everything from the top with full
 * margins, and `_fit` then moves or shrinks what does not fit. `IntroPage1` adds a logo with a
 * fade of its own.
 */
#include "appui/tours/IntroPage.h"

#include <algorithm>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

constexpr engine::Color kTitleColor{238, 238, 238};
constexpr float kTitleSize = 44;
// The margins in points, and how far a short page may shrink them.
constexpr float kTop = 72, kTopLeast = 50;
constexpr float kBottom = 32, kBottomLeast = 16;
constexpr float kGap = 8, kGapLeast = 0;
// The most that the margins can give up together: 22 + 16 + 8 = 46 points.
constexpr float kShrinkable = (kTop - kTopLeast) + (kBottom - kBottomLeast) + (kGap - kGapLeast);
constexpr float kLogoFromTop = 64;

}

bool IntroPage::init(engine::Size size) {
    if (!ProductPage::init(size)) return false;
    const float width = size.width;
    float y = size.height - dp(kTop);

    const std::string image = getImageFile();
    // With no file name, or a sprite that cannot be made, the page goes on without a picture and
    // the title moves up into its place.
    if (engine::Sprite* picture = image.empty() ? nullptr : engine::Sprite::create(image)) {
        m_pPicture = picture;
        addAt(this, picture, Anchor::Center, {width / 2, y - heightOf(picture) / 2});
        m_vFaded.push_back(picture);
        y -= dp(kGap) + heightOf(picture);
    }
    const std::string title = getTitle();
    if (!title.empty()) {
        m_pTitle = makeLabel(title, dp(kTitleSize),
                             {.color = kTitleColor, .font = fonts::kBold, .width = width - dp(2 * kTitleSize)});
        addAt(this, m_pTitle, Anchor::Center, {width / 2, y - heightOf(m_pTitle) / 2});
        m_vFaded.push_back(m_pTitle);
    }
    _fit();
    return true;
}

bool IntroPage::init(engine::Size size, float bottomMargin) {
    // Has to be stored before `init(size)`, which runs `_fit`, and `_fit` reads it.
    m_fBottomMargin = bottomMargin;
    return init(size);
}

bool IntroPage::init(engine::Size size, float bottomMargin, std::string imageFile, std::string title) {
    m_sImageFile = std::move(imageFile);
    m_sTitle = std::move(title);
    return init(size, bottomMargin);
}

// Works from the heights measured after `init` has placed the nodes. If the content is 23 points
// too tall, the share is 23 / 46 = 0.5, so the top margin becomes 61, the bottom 24 and the gap 4,
// which saves exactly 23 and leaves the picture's size alone.
void IntroPage::_fit() {
    const float height = getContentSize().height;
    const float titleHeight = heightOf(m_pTitle);
    const float pictureHeight = heightOf(m_pPicture);
    const float content = titleHeight + (m_pPicture ? pictureHeight + dp(kGap) : 0);
    const float room = height - dp(kTop) - dp(kBottom) - m_fBottomMargin;
    if (room > content) return;

    // The least margins stand when the excess is more than they can absorb; only then does the
    // picture have to shrink.
    float top = dp(kTopLeast), bottom = dp(kBottomLeast), gap = dp(kGapLeast);
    const float over = content - room;
    if (over <= dp(kShrinkable)) {
        const float share = over / dp(kShrinkable);
        top = dp(kTop) - dp(kTop - kTopLeast) * share;
        bottom = dp(kBottom) - dp(kBottom - kBottomLeast) * share;
        gap = dp(kGap) - dp(kGap - kGapLeast) * share;
    }
    // A page without a picture has nothing to scale: its title alone is laid out again. The picture takes what the
    // title and the gap leave, so that it stays below the top margin.
    const float space = height - top - bottom - m_fBottomMargin;
    if (m_pPicture && pictureHeight > 0 && titleHeight + pictureHeight + gap > space) {
        // A title that fills the space by itself would make this negative, and a negative scale
        // would flip the picture.
        const float left = std::max(space - titleHeight - gap, 0.f);
        // The factor multiplies the scale already set. With 284 left for a picture 568 high, it is
        // halved.
        m_pPicture->setScale(m_pPicture->getScale() * left / pictureHeight);
    }

    const float x = getContentSize().width / 2;
    // From here the stack is built upwards from the bottom margin: title, gap, picture.
    float y = bottom + m_fBottomMargin;
    if (m_pTitle) {
        m_pTitle->setPosition({x, y + titleHeight / 2});
        y += titleHeight + gap;
    }
    // The height is measured again, as the scale may just have changed.
    if (m_pPicture) m_pPicture->setPosition({x, y + heightOf(m_pPicture) / 2});
}

template <const char* Image, const char* TitleKey>
std::string FixedIntroPage<Image, TitleKey>::getTitle() const {
    return tr(TitleKey);
}

// `getTitle` is defined in this source file and not in the header, so each pair of image and title
// needs a line here. A new page type without one would not link.
template class FixedIntroPage<intropages::kImage2, intropages::kTitle2>;
template class FixedIntroPage<intropages::kImage3, intropages::kTitle3>;
template class FixedIntroPage<intropages::kImage4, intropages::kTitle4>;
template class FixedIntroPage<intropages::kImage6, intropages::kTitle6>;
template class FixedIntroPage<intropages::kImageMinecraft, intropages::kTitleMinecraft>;

bool IntroPage1::init(engine::Size size, const std::string& logoFile, std::string imageFile, std::string title,
                      float bottomMargin) {
    if (!IntroPage::init(size, bottomMargin, std::move(imageFile), std::move(title))) return false;
    m_pLogo = logoFile.empty() ? nullptr : engine::Sprite::create(logoFile);
    // The logo hangs on the non-scrolling controls and stays out of `m_vFaded`, because it follows
    // a different curve from the picture and title.
    if (m_pLogo)
        addAt(m_pNonScrollingControls.get(), m_pLogo, Anchor::Center, {size.width / 2, size.height - dp(kLogoFromTop)});
    return true;
}

void IntroPage1::scrollViewDidScroll(float visible) {
    IntroPage::scrollViewDidScroll(visible);
    // A share of 0.5 or less gives 0, 0.75 gives 127 and 1 gives 255. The clamp also keeps a
    // negative value away from the cast to an unsigned byte.
    if (m_pLogo) m_pLogo->setOpacity(static_cast<uint8_t>(std::clamp(2 * visible - 1, 0.f, 1.f) * 255));
}

}
