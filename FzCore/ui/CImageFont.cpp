/*
 * Turns a line of GBK text into a texture and keeps that texture in step with the text, the glyph
 * sets and the colours. The text and colour setters change fields and mark the layout pending; the
 * work happens in requestLayout(), which calls prepare() once the view is visible. prepare() has
 * renderImage() paint the glyph bits into an image, sets texture coordinates and layout size, and
 * passes the image to installTexture(). The glyph sets live in two program-wide lists that the
 * lines point into, so the lists must be filled before a line chooses a set and must outlive its
 * use.
 */
#include "FzCore/ui/CImageFont.h"

#include <GLES/gl.h>
#include <algorithm>

#include "FzCore/ui/CFontFile.h"
#include "FzCore/ui/FontAttribute.h"
#include "FzCore/ui/GbkText.h"
#include "FzCore/ui/TTFBitmap.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/CImage.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

const unsigned char CImageFont::MASK[8] = {128, 64, 32, 16, 8, 4, 2, 1};
const int CImageFont::TWO_N_POWER[16] = {2,    4,    8,    16,    32,    64,    128,   256,
                                         512, 1024, 2048, 4096, 8192, 16384, 32768, 65536};

namespace {

// A static inside a function is built at the first call, so sets can be registered from other
// static initialisers whatever their order. The list holds plain pointers; releaseLib() deletes
// the sets themselves.
std::vector<FontAttribute*>& asciiList() {
    static std::vector<FontAttribute*> list;
    return list;
}
std::vector<FontAttribute*>& chineseList() {
    static std::vector<FontAttribute*> list;
    return list;
}

// The first match wins, so a later set registered with the same size and style is not found here.
const FontAttribute* findSet(const std::vector<FontAttribute*>& list, int size, int style) {
    for (const FontAttribute* f : list)
        if (f->fontSize() == size && f->fontStyle() == style) return f;
    return nullptr;
}

// Stray bytes are drawn as this single-byte glyph.
constexpr unsigned char kReplacementGlyph = '?';

} // namespace

CImageFont::CImageFont()
    : m_pAscii(nullptr), m_pChinese(nullptr), m_fontHeight(0), m_color(1, 1, 1, 1), m_bWidthKnown(true),
      m_bTextChanged(false), m_textWidth(0), m_secondStart(kNoSecondColor), m_secondColor(1, 1, 1, 1),
      m_pTTF(nullptr) {
    setLayoutParams(new CUIRelativeLayoutParams(CUILayoutParams::WRAP_CONTENT, CUILayoutParams::WRAP_CONTENT, 0, 0));
    setTouchable(false);
}

CImageFont::~CImageFont() {
    // A text texture cannot be fetched again by id: it is deleted, not released,
    // and the fields are cleared so the view part does not queue it a second time.
    if (m_pTexture) {
        if (IVedioDriver* driver = uiDriver()) driver->deleteTexture(m_pTexture);
        else m_pTexture->release();
    }
    m_pTexture = nullptr;
    m_pDrawTexture = nullptr;
}

CNode* CImageFont::Copy() { return finishCopy(new CImageFont()); }

// Neither m_rendered nor the system-font bitmap is handed on. With m_bWidthKnown false the copy
// measures the text itself, and the pending layout lets a fresh copy render its own texture.
void CImageFont::Copy(CNode* target) {
    CView::Copy(target);
    CImageFont* t = dynamic_cast<CImageFont*>(target);
    if (!t || t == this) return;
    t->m_pAscii = m_pAscii;
    t->m_pChinese = m_pChinese;
    t->m_fontHeight = m_fontHeight;
    t->m_text = m_text;
    t->m_color = m_color;
    t->m_bWidthKnown = false;
    t->m_bTextChanged = true;
    t->m_secondStart = m_secondStart;
    t->m_secondColor = m_secondColor;
    t->setLayoutPending();
}

// ---- glyph sets ------------------------------------------------------------------

void CImageFont::addAsciiLib(FontAttribute* set) {
    if (set) asciiList().push_back(set);
}

void CImageFont::addChineseLib(FontAttribute* set) {
    if (set) chineseList().push_back(set);
}

int CImageFont::getChineseFontHeight(int size, int style) {
    const FontAttribute* f = findSet(chineseList(), size, style);
    return f ? f->height() : 0;
}

int CImageFont::getChineseFontWidth(int size, int style) {
    const FontAttribute* f = findSet(chineseList(), size, style);
    return f ? f->width() : 0;
}

int CImageFont::getAsciiFontWidth(int size, int style) {
    if (const FontAttribute* f = findSet(asciiList(), size, style)) return f->width();
    return asciiList().empty() ? 0 : asciiList().front()->rowBits();
}

// Lines keep raw pointers to these sets, so no line may measure, render or change its font after
// this call. Clearing the lists leaves a second call nothing to delete.
void CImageFont::releaseLib() {
    for (FontAttribute* f : asciiList()) delete f;
    for (FontAttribute* f : chineseList()) delete f;
    asciiList().clear();
    chineseList().clear();
}

const std::vector<FontAttribute*>& CImageFont::asciiFonts() { return asciiList(); }
const std::vector<FontAttribute*>& CImageFont::chineseFonts() { return chineseList(); }

int CImageFont::loadFontLib(const std::string& path, std::string* error) {
    CFontFile::SLoaded loaded;
    const bool ok = CFontFile::open(path, loaded);
    if (error) *error = loaded.error;
    if (!ok) return 0;
    int n = 0;
    for (auto& set : loaded.ascii) {
        // release() moves ownership from the loaded result to the program's list. Nothing looks
        // for duplicates, so loading a file twice registers its sets twice.
        addAsciiLib(set.release());
        ++n;
    }
    for (auto& set : loaded.chinese) {
        addChineseLib(set.release());
        ++n;
    }
    return n;
}

// ---- choosing sets -----------------------------------------------------------------

void CImageFont::updateFontHeight() {
    // The line is as high as the taller of the two chosen sets.
    const int a = m_pAscii ? m_pAscii->height() : 0;
    const int c = m_pChinese ? m_pChinese->height() : 0;
    m_fontHeight = std::max(a, c);
}

// Takes the first set of exactly this size and style; there is no nearest match. Without one the
// line keeps the set it has, and the request is not remembered. A change of set drops the cached
// width, because character widths come from the set.
void CImageFont::chooseFont(bool ascii, int size, int style) {
    FontAttribute*& chosen = ascii ? m_pAscii : m_pChinese;
    for (FontAttribute* f : ascii ? asciiList() : chineseList()) {
        if (f->fontSize() != size || f->fontStyle() != style) continue;
        if (f != chosen) {
            chosen = f;
            m_bWidthKnown = false;
            setLayoutPending();
        }
        break;
    }
    updateFontHeight();
}

// Keeps the style of the current set. While no set is chosen, style 1 stands in here and size 12
// in setAsciiFontStyle(), so on a new line a call with 16 looks for size 16, style 1.
void CImageFont::setAsciiFontSize(int size) {
    if (m_pAscii && m_pAscii->fontSize() == size) return;
    chooseFont(true, size, m_pAscii ? m_pAscii->fontStyle() : 1);
}

void CImageFont::setAsciiFontStyle(int style) {
    if (m_pAscii && m_pAscii->fontStyle() == style) return;
    chooseFont(true, m_pAscii ? m_pAscii->fontSize() : 12, style);
}

void CImageFont::setChineseFontSize(int size) {
    if (m_pChinese && m_pChinese->fontSize() == size) return;
    chooseFont(false, size, m_pChinese ? m_pChinese->fontStyle() : 1);
}

void CImageFont::setChineseFontStyle(int style) {
    if (m_pChinese && m_pChinese->fontStyle() == style) return;
    chooseFont(false, m_pChinese ? m_pChinese->fontSize() : 12, style);
}

int CImageFont::getFontHeight() { return m_fontHeight; }

// ---- text ----------------------------------------------------------------------------

void CImageFont::setText(const std::string& text, const SColorf& color) {
    if (text == m_text) return;
    m_text = text;
    m_color = color;
    m_bWidthKnown = false;
    m_bTextChanged = true;
    setLayoutPending();
}

namespace {
// Exact comparison: the smallest difference counts as a change and costs one more rendering.
bool sameColor(const SColorf& a, const SColorf& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
} // namespace

void CImageFont::set2ndColor(int start, const SColorf& color) {
    // Takes effect at the next rendering; a rendered line whose look changes
    // renders again.
    const bool changed = start != m_secondStart || !sameColor(color, m_secondColor);
    m_secondStart = start;
    m_secondColor = color;
    if (changed && m_pTexture) setLayoutPending();
}

void CImageFont::setTextColor(const SColorf& color) {
    if (sameColor(color, m_color)) return;
    m_color = color;
    setLayoutPending();
}

// Adds one fixed width per character, not per byte: with a wide set of 12 and a narrow one of 6,
// two double-byte characters and three ASCII letters give 2 * 12 + 3 * 6 = 42. A missing set
// counts as 0.
int CImageFont::getTextWidth() {
    const int wide = m_pChinese ? m_pChinese->width() : 0;
    const int narrow = m_pAscii ? m_pAscii->width() : 0;
    int width = 0;
    gbk::Walker walk(m_text);
    gbk::Char c;
    while (walk.next(c)) width += c.wide() ? wide : narrow;
    return width;
}

int CImageFont::getWidth() {
    if (m_pTTF) return m_pTTF->getContentSize().width;
    if (!m_bWidthKnown) {
        m_textWidth = getTextWidth();
        m_bWidthKnown = true;
    }
    return m_textWidth;
}

int CImageFont::getHeight() {
    if (m_pTTF) return m_pTTF->getContentSize().height;
    return m_fontHeight;
}

void CImageFont::setTTFBitmap(TTFBitmap* bitmap) {
    if (bitmap == m_pTTF) return;
    m_pTTF = bitmap;
    if (m_pTTF) m_pTTF->initRichTextBitmap(-1, -1, true);
    setLayoutPending();
}

// ---- rendering --------------------------------------------------------------------------

IImage* CImageFont::renderImage(int* textWidth) {
    if (textWidth) *textWidth = 0;
    if (m_text.empty() || !m_pAscii || !m_pChinese || !m_pAscii->hasSource() || !m_pChinese->hasSource())
        return nullptr;
    const int width = getWidth();
    if (textWidth) *textWidth = width;
    // Tested before the image is allocated. With a wide set of 12, 85 double-byte characters make
    // 1020 and are rendered, while 86 make 1032 and are not.
    if (width > kMaxTextWidth) return nullptr;

    // setPixel puts the colour into GL byte order itself.
    SColor color = m_color.toSColor();
    // Only a start value: the width is at most 1024 here, so the loop finds a smaller entry. A
    // width of 100 gives 128.
    int imageWidth = TWO_N_POWER[15];
    for (int p : TWO_N_POWER)
        if (p >= width) {
            imageWidth = p;
            break;
        }
    CImage* image = new CImage(ECF_A8R8G8B8, CDimension2di(imageWidth, kImageHeight));
    image->fill(SColor(0));

    // Sized for the larger of the two sets, so one buffer serves both kinds of character.
    std::vector<uint8_t> glyph(static_cast<size_t>(std::max(m_pAscii->glyphSize(), m_pChinese->glyphSize())));
    int x = 0;
    int index = 0;
    gbk::Walker walk(m_text);
    gbk::Char c;
    while (walk.next(c)) {
        // Compared before counting on, so a start of 0 puts the whole line in the second colour.
        // The colour is not switched back afterwards.
        if (index++ == m_secondStart) color = m_secondColor.toSColor();
        const FontAttribute* set = c.wide() ? m_pChinese : m_pAscii;
        uint64_t offset;
        if (c.wide()) offset = getGbkOffset(c.hi, c.lo, static_cast<unsigned>(set->glyphSize()));
        else offset = uint64_t{c.hi < 0x80 ? c.hi : kReplacementGlyph} * static_cast<unsigned>(set->glyphSize());
        set->readGlyph(offset, glyph.data());

        const int rowBytes = set->rowBits() / 8;
        // Rows are stored in whole bytes, so the last byte may carry padding bits. A width of 12
        // in 16 row bits gives 12 - 16 + 8 = 4: eight pixels from the first byte and four from the
        // second.
        const int lastBits = set->width() - set->rowBits() + 8;
        // The line takes the image's top font-height rows; a lower glyph is centred.
        const int firstRow = kImageHeight - 1 - (m_fontHeight - set->height()) / 2;
        for (int r = 0; r < set->height(); ++r) {
            const int row = firstRow - r;
            // Sets taller than the image lose the rows that fall outside it.
            if (row < 0 || row >= kImageHeight) continue;
            const uint8_t* bits = glyph.data() + static_cast<size_t>(r) * static_cast<size_t>(rowBytes);
            for (int j = 0; j < rowBytes; ++j) {
                const int count = j == rowBytes - 1 ? lastBits : 8;
                for (int k = 0; k < count; ++k)
                    if (bits[j] & MASK[k]) {
                        const int px = x + 8 * j + k;
                        if (px >= 0 && px < imageWidth)
                            image->setPixel(static_cast<unsigned>(px), static_cast<unsigned>(row), color, false);
                    }
            }
        }
        x += set->width();
    }
    return image;
}

// Takes over the caller's image, which must not be used after the call.
void CImageFont::installTexture(IImage* image) {
    IVedioDriver* driver = uiDriver();
    if (!driver) {
        image->release();
        return;
    }
    destroyTextureNow();
    // The record described the old texture. It stays invalid for a system-font bitmap or a failed
    // creation, and prepare() fills it in again only after a bitmap-font line got its texture.
    m_rendered.valid = false;
    ITexture* texture = driver->createDeviceDependentTexture(image, "", -1, nullptr);
    m_pTexture = texture;
    m_pDrawTexture = texture;
}

void CImageFont::prepare() {
    if (m_pTTF) {
        prepareSystemFont();
        return;
    }
    if (m_text.empty()) {
        // A cleared line shows nothing, not its last text.
        destroyTextureNow();
        if (m_pLayoutParams) {
            m_pLayoutParams->m_width = 0;
            m_pLayoutParams->m_height = m_fontHeight;
        }
        return;
    }
    // Even without rendering, the layout size is written again, so the layout pass that follows
    // works with the size of the text.
    if (textureIsCurrent()) {
        if (m_pLayoutParams) {
            m_pLayoutParams->m_width = getWidth();
            m_pLayoutParams->m_height = m_fontHeight;
        }
        return;
    }
    int width = 0;
    IImage* image = renderImage(&width);
    // The old texture and the old layout size both stay as they are.
    if (!image) return;
    const int imageWidth = image->getDimension().width;
    // The image is usually wider than the text, so the quad's right edge stops where the text
    // ends: 100 pixels in an image of 128 give 0.78125.
    const float s = static_cast<float>(width) / static_cast<float>(imageWidth);
    setTexCoord(TEXCOORD_S1, s);
    setTexCoord(TEXCOORD_S3, s);
    if (m_fontHeight != kImageHeight) {
        // The bottom of the quad shows the line's lowest row; a set taller than the
        // image shows the whole image.
        const float t = std::max(0.0f, 1.0f - static_cast<float>(m_fontHeight) / kImageHeight);
        // A line height of 12 gives 1 - 12 / 16 = 0.25, which leaves out the four unused rows at
        // the bottom of the image.
        setTexCoord(TEXCOORD_T0, t);
        setTexCoord(TEXCOORD_T1, t);
    }
    if (m_pLayoutParams) {
        m_pLayoutParams->m_width = width;
        m_pLayoutParams->m_height = m_fontHeight;
    }
    installTexture(image);
    if (m_pTexture) m_rendered = RenderedLook{true, m_text, m_pAscii, m_pChinese, m_color, m_secondColor, m_secondStart};
}

// Sets are compared by address and the text by content. A released texture also fails the test,
// which is how relaseTexture() and onResume() bring about a new rendering.
bool CImageFont::textureIsCurrent() const {
    const RenderedLook& r = m_rendered;
    return m_pTexture && m_pDrawTexture == m_pTexture && r.valid && r.text == m_text && r.ascii == m_pAscii &&
           r.chinese == m_pChinese && sameColor(r.color, m_color) && r.secondStart == m_secondStart &&
           sameColor(r.second, m_secondColor);
}

// Works in two passes: the first yields the content size, the second draws at that size and
// returns the pixels. Without pixels the old texture stays.
void CImageFont::prepareSystemFont() {
    m_pTTF->initRichTextBitmap(-1, -1, true);
    const CDimension2di content = m_pTTF->getContentSize();
    uint8_t* pixels = m_pTTF->initRichTextBitmap(content.width, content.height, false);
    if (!pixels) return;
    const CDimension2di size = m_pTTF->getBitmapSize();
    IImage* image = new CImage(ECF_A8R8G8B8, size, pixels, true, true);
    setTexCoord(TEXCOORD_S2, 0);
    setTexCoord(TEXCOORD_T2, 0);
    setTexCoord(TEXCOORD_S0, 0);
    setTexCoord(TEXCOORD_T3, 0);
    // The bitmap may be larger than its content, so only the used part is shown: a height of 20 in
    // 32 gives 0.625. Here the quad's top edge is at 0, the reverse of the bitmap-font image,
    // whose top row is the highest one.
    const float t = static_cast<float>(content.height) / static_cast<float>(size.height);
    const float s = static_cast<float>(content.width) / static_cast<float>(size.width);
    setTexCoord(TEXCOORD_T0, t);
    setTexCoord(TEXCOORD_T1, t);
    setTexCoord(TEXCOORD_S3, s);
    setTexCoord(TEXCOORD_S1, s);
    installTexture(image);
}

void CImageFont::requestLayout(bool force) {
    if (isLayoutPending()) {
        if (!isAbsoluteVisible()) {
            // Rendering waits until the view is shown.
            CView::requestLayout(force);
            // Set again after the base call, so that the line is still pending when it becomes
            // visible.
            setLayoutPending();
            return;
        }
        // Must come before the base layout, because prepare() writes the new text size into the
        // layout params.
        prepare();
    }
    CView::requestLayout(force);
}

// ---- drawing and textures ------------------------------------------------------------

void CImageFont::onDraw(float dt, void* data) {
    // Pixels outside the glyphs have alpha 0, so with this blending the background shows through
    // between the strokes.
    CGlStateCache::current().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    CViewBase::onDraw(dt, data);
}

void CImageFont::setTextureId(int, const std::string&) {}

// Empty because the line gives up m_pTexture as its own; a shared texture stored there would be
// deleted along with it.
void CImageFont::setTexture(ITexture*) {}

void CImageFont::relaseTexture() {
    if (m_pTexture) {
        if (IVedioDriver* driver = uiDriver()) driver->deleteTexture(m_pTexture);
        else m_pTexture->release();
        if (m_pDrawTexture == m_pTexture) m_pDrawTexture = nullptr;
        m_pTexture = nullptr;
    }
    setLayoutPending();
}

// Releases the texture at once, unlike relaseTexture(), which goes through the driver when there
// is one.
void CImageFont::destroyTextureNow() {
    if (m_pTexture) {
        if (m_pDrawTexture == m_pTexture) m_pDrawTexture = nullptr;
        m_pTexture->release();
        m_pTexture = nullptr;
    }
}

void CImageFont::onResume() {
    destroyTextureNow();
    m_pDrawTexture = nullptr;
    setLayoutPending();
}

} // namespace GEngine
