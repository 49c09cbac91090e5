/*
 * Lays out GBK text and draws it through the installed ISystemFont. initRichTextBitmap() drives
 * the work: drawPrepare() decodes the text, assigns runs and measures the characters, then
 * drawRichText() runs once without a buffer to find the sizes and the ellipsis line, and again
 * with a buffer to draw. Both passes must get the same available size, because the second relies
 * on breaking the lines exactly as the first did. m_prepared lets a measurement be reused until
 * the text or the runs change or a drawing call ends.
 */
#include "FzCore/ui/TTFBitmap.h"

#include <algorithm>
#include <cstdio>
#include <tinyxml.h>

namespace GEngine {

int TTFBitmap::FONT_10_HEIGHT = 13;
int TTFBitmap::FONT_11_HEIGHT = 15;
int TTFBitmap::FONT_12_HEIGHT = 16;

namespace {
constexpr int kCR = '\r';
constexpr int kLF = '\n';
bool isBreak(char32_t c) { return c == U'\r' || c == U'\n'; }

// Decimal integer as "%d" reads it; false when the text does not start with one.
bool parseInt(const char* text, int* out) { return text && std::sscanf(text, "%d", out) == 1; }
} // namespace

void TTFBitmap::loadPlatformFontSizeAndFontHeightMap(const char* path) {
    if (!path) return;
    TiXmlDocument doc;
    // The map holds only numbers; legacy mode also keeps TinyXML's UTF-8 stepping
    // from running past the end of a file cut inside a character.
    if (!doc.LoadFile(path, TIXML_ENCODING_LEGACY)) return;
    const TiXmlElement* root = doc.RootElement();
    if (!root) return;
    for (const TiXmlElement* e = root->FirstChildElement("size-height-map"); e;
         e = e->NextSiblingElement("size-height-map")) {
        int size = 0, height = 0;
        // An element with a missing or unreadable number is skipped and leaves the height as it
        // was; of two elements for one size, the later wins.
        if (!parseInt(e->Attribute("size"), &size) || !parseInt(e->Attribute("height"), &height)) continue;
        if (size <= 0 || height <= 0) continue;
        if (size == 10) FONT_10_HEIGHT = height;
        else if (size == 11) FONT_11_HEIGHT = height;
        else if (size == 12) FONT_12_HEIGHT = height;
    }
}

int TTFBitmap::ttfNextPOT(int n) {
    // Computed unsigned: n - 1 smeared to the right, plus one. n < 1 gives 1 and
    // values above 2^30 give 2^31 wrapped to a negative int, so they are capped.
    if (n <= 1) return 1;
    if (n > (1 << 30)) return 1 << 30;
    // Taking one off first keeps an exact power as it is: 64 becomes 63 and gives 64 again, while
    // 100 becomes 99, smears to 127 and gives 128.
    unsigned v = static_cast<unsigned>(n) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

// The caller starts with state 0 and passes the same state on for the next character. Carriage
// return then line feed goes 0, 1, 3, and only that pair reaches 3. Two line feeds go 0, 2, 2: the
// second call returns true, but the state shows that they are separate breaks.
bool TTFBitmap::lastCharIsNewLineCtrlSysmol(int marker, int* state) {
    if (marker == kCR) {
        if (*state == 1 || *state == 2) return true;
        *state = 1;
        return false;
    }
    if (marker == kLF) {
        if (*state == 1) {
            *state = 3;
            return true;
        }
        if (*state == 2) return true;
        *state = 2;
        return false;
    }
    return *state == 1 || *state == 2;
}

TTFBitmap::TTFBitmap(const std::string& text) : m_text(text) {}

TTFBitmap::~TTFBitmap() = default;

// The runs stay as they are; the next drawPrepare() counts them off over the new text.
void TTFBitmap::setText(const std::string& text) {
    m_text = text;
    m_prepared = false;
}

void TTFBitmap::addRun(const SRun& run) {
    m_runs.push_back(run);
    m_prepared = false;
}

// Does not clear m_prepared: paddings change the room for the layout, not the size of a character.
void TTFBitmap::setPadding(int left, int right, int top, int bottom) {
    m_padLeft = left;
    m_padRight = right;
    m_padTop = top;
    m_padBottom = bottom;
}

// An index outside the decoded text gives the last run. The reference points into m_runs, so do
// not keep it across addRun().
const TTFBitmap::SRun& TTFBitmap::runOf(int charIndex) const {
    static const SRun kDefault;
    if (m_runs.empty()) return kDefault;
    const size_t i = charIndex >= 0 && static_cast<size_t>(charIndex) < m_runOfChar.size()
                         ? static_cast<size_t>(m_runOfChar[static_cast<size_t>(charIndex)])
                         : m_runs.size() - 1;
    return m_runs[i];
}

SSystemFontSpec TTFBitmap::specOf(const SRun& run) const {
    SSystemFontSpec spec;
    spec.size = run.fontSize;
    spec.style = run.fontStyle;
    // Only style 0 asks for a font by name; for other styles the name stays empty.
    if (run.fontStyle == 0 && !run.fontName.empty()) {
        // Font names are GBK like every game text; the platform takes UTF-8.
        ISystemFont* font = getSystemFont();
        if (font) {
            for (char32_t c : font->decodeGbk(run.fontName)) {
                if (c < 0x80) spec.name += static_cast<char>(c);
                else if (c < 0x800) {
                    spec.name += static_cast<char>(0xC0 | (c >> 6));
                    spec.name += static_cast<char>(0x80 | (c & 0x3F));
                } else if (c < 0x10000) {
                    // Three-byte form, which most Chinese characters take: U+5B8B becomes E5 AE
                    // 8B.
                    spec.name += static_cast<char>(0xE0 | (c >> 12));
                    spec.name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    spec.name += static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    spec.name += static_cast<char>(0xF0 | (c >> 18));
                    spec.name += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    spec.name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    spec.name += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
        }
    }
    return spec;
}

void TTFBitmap::drawPrepare() {
    if (m_prepared) return;
    ISystemFont* font = getSystemFont();
    m_chars = font ? font->decodeGbk(m_text) : std::u32string();
    m_runOfChar.assign(m_chars.size(), 0);
    size_t at = 0;
    // Runs of 3 and 2 characters over a text of 7 give 0 0 0 1 1 1 1: the loop below hands the
    // rest to the last run. Line breaks are characters too and use up a run's count.
    for (size_t r = 0; r < m_runs.size() && at < m_chars.size(); ++r)
        for (int k = 0; k < m_runs[r].charCount && at < m_chars.size(); ++k) m_runOfChar[at++] = static_cast<int>(r);
    while (at < m_chars.size()) m_runOfChar[at++] = m_runs.empty() ? 0 : static_cast<int>(m_runs.size() - 1);
    m_sizes.assign(m_chars.size() * 2, 0);
    // Needs m_runOfChar filled, since each character is measured in the font of its run.
    initTextExtentPoint();
    m_prepared = true;
}

void TTFBitmap::initTextExtentPoint() {
    ISystemFont* font = getSystemFont();
    if (!font) return;
    for (size_t i = 0; i < m_chars.size(); ++i) {
        const char32_t c = m_chars[i];
        if (isBreak(c)) {
            m_sizes[2 * i] = 0;
            // This is a marker, not a height. The layout stops a line before its break, so the
            // value never enters a line's height.
            m_sizes[2 * i + 1] = static_cast<int>(c) << 24;
            continue;
        }
        int w = 0, h = 0;
        font->measureChar(c, specOf(runOf(static_cast<int>(i))), &w, &h);
        m_sizes[2 * i] = w;
        m_sizes[2 * i + 1] = h;
    }
}

// FONT_10_HEIGHT is both the pixel size of the dots and the height reserved for them, so a changed
// size map alters both. Here and in drawEllipsis() the dots must be measured with the same font,
// or the room kept would not match what is drawn.
CDimension2di TTFBitmap::sizeOfEllipsis() {
    ISystemFont* font = getSystemFont();
    if (!font) return {0, FONT_10_HEIGHT};
    SSystemFontSpec spec;
    spec.size = FONT_10_HEIGHT;
    int w = 0, h = 0;
    font->measureChar(U'.', spec, &w, &h);
    return {3 * w, FONT_10_HEIGHT};
}

void TTFBitmap::drawEllipsis(int x, int y) {
    ISystemFont* font = getSystemFont();
    if (!font || !m_rgba) return;
    SSystemFontSpec spec;
    spec.size = FONT_10_HEIGHT;
    int w = 0, h = 0;
    font->measureChar(U'.', spec, &w, &h);
    // The dots take the colour of the whole text's last character, which may lie beyond the cut.
    const uint32_t rgb = runOf(static_cast<int>(m_chars.size()) - 1).color;
    for (int k = 0; k < 3; ++k)
        font->drawChar(U'.', spec, rgb, m_rgba, m_bitmapSize.width, m_bitmapSize.height, x + k * w, y);
}

void TTFBitmap::drawRichText(int availWidth, int availHeight, uint8_t* rgba, int x0, int y0) {
    ISystemFont* font = getSystemFont();
    const int n = static_cast<int>(m_chars.size());
    std::vector<SLine> lines;
    int y = 0;
    int at = 0;
    bool textLeft = false;
    // Each pass takes at least one character or one break, so the loop ends even when the
    // available width is 0. With a width of 30 and characters 12 wide, the third would reach 36
    // and starts the next line instead.
    while (at < n) {
        SLine line;
        line.first = at;
        int j = at;
        while (j < n && !isBreak(m_chars[static_cast<size_t>(j)])) {
            const int w = m_sizes[2 * static_cast<size_t>(j)];
            // A line holds at least one character, however narrow the width.
            if (availWidth >= 0 && j > at && line.width + w > availWidth) break;
            line.width += w;
            line.height = std::max(line.height, m_sizes[2 * static_cast<size_t>(j) + 1]);
            ++j;
        }
        line.end = j;
        line.next = j;
        if (j < n && isBreak(m_chars[static_cast<size_t>(j)])) {
            int state = 0;
            lastCharIsNewLineCtrlSysmol(static_cast<int>(m_chars[static_cast<size_t>(j)]), &state);
            line.next = j + 1;
            // A carriage return and the line feed after it are one break.
            if (line.next < n && isBreak(m_chars[static_cast<size_t>(line.next)]) &&
                lastCharIsNewLineCtrlSysmol(static_cast<int>(m_chars[static_cast<size_t>(line.next)]), &state) &&
                state == 3)
                ++line.next;
        }
        // An empty line has no character to give it a height, so it takes that of its font. The
        // descender is negative: 12 and -3 give 15.
        if (line.height == 0 && font) {
            int asc = 0, desc = 0, px = 0;
            font->getMetrics(specOf(runOf(at)), &asc, &desc, &px);
            line.height = asc - desc;
        }
        // Only whole lines are kept, and this holds for the first one too, so a low height can
        // leave no line at all. With a height of 40 and lines of 16, the third would end at 48, so
        // two remain and the second gets the ellipsis.
        if (availHeight >= 0 && y + line.height > availHeight) {
            textLeft = true;
            break;
        }
        line.top = y;
        y += line.height;
        lines.push_back(line);
        at = line.next;
    }
    // The measuring pass ends here. It records the sizes and the ellipsis line that
    // initRichTextBitmap() and the drawing pass read.
    if (!rgba) {
        int drawnWidth = 0;
        for (const SLine& l : lines) drawnWidth = std::max(drawnWidth, l.width);
        m_drawnSize = {drawnWidth, y};
        m_lineCount = static_cast<int>(lines.size());
        if (textLeft && !lines.empty()) {
            m_ellipsis = true;
            m_ellipsisLine = static_cast<int>(lines.size()) - 1;
        }
        return;
    }
    if (!font) return;
    // drawEllipsis() takes its buffer from here. It is reset at the end because the buffer goes to
    // the caller.
    m_rgba = rgba;
    const CDimension2di dots = sizeOfEllipsis();
    for (size_t li = 0; li < lines.size(); ++li) {
        const SLine& line = lines[li];
        int end = line.end;
        int width = line.width;
        const bool ellipsis = m_ellipsis && static_cast<int>(li) == m_ellipsisLine;
        // Characters are dropped from the end until the dots fit. With a width of 50, five
        // characters of 10 and dots of 12, the widths tried are 62, 52 and 42, so three characters
        // stay. Without a width limit nothing is dropped.
        if (ellipsis && availWidth >= 0)
            while (end > line.first && width + dots.width > availWidth)
                width -= m_sizes[2 * static_cast<size_t>(--end)];
        int x = x0;
        for (int k = line.first; k < end; ++k) {
            const int h = m_sizes[2 * static_cast<size_t>(k) + 1];
            // Characters of a line stand on its bottom edge.
            font->drawChar(m_chars[static_cast<size_t>(k)], specOf(runOf(k)), runOf(k).color, rgba,
                           m_bitmapSize.width, m_bitmapSize.height, x, y0 + line.top + line.height - h);
            x += m_sizes[2 * static_cast<size_t>(k)];
        }
        if (ellipsis) drawEllipsis(x, y0 + line.top + line.height - dots.height);
    }
    m_rgba = nullptr;
}

uint8_t* TTFBitmap::initRichTextBitmap(int width, int height, bool measureOnly) {
    drawPrepare();
    // -1 stands for no limit, so a given size smaller than its paddings is held at 0 instead of
    // turning into "no limit".
    const int availWidth = width < 0 ? -1 : std::max(0, width - m_padLeft - m_padRight);
    const int availHeight = height < 0 ? -1 : std::max(0, height - m_padTop - m_padBottom);
    m_ellipsis = false;
    m_ellipsisLine = -1;
    drawRichText(availWidth, availHeight, nullptr, 0, 0);
    // A free side grows to the text plus its paddings: 50 drawn with 4 on both sides gives a
    // content width of 58 and a bitmap width of 64.
    m_contentSize = {width < 0 ? m_drawnSize.width + m_padLeft + m_padRight : width,
                     height < 0 ? m_drawnSize.height + m_padTop + m_padBottom : height};
    m_bitmapSize = {ttfNextPOT(m_contentSize.width), ttfNextPOT(m_contentSize.height)};
    // m_prepared stays set here, so a drawing call that follows need not decode and measure again.
    if (measureOnly) return nullptr;

    // Aligned inside the room the paddings leave.
    const int roomWidth = m_contentSize.width - m_padLeft - m_padRight;
    const int roomHeight = m_contentSize.height - m_padTop - m_padBottom;
    int dx = 0, dy = 0;
    // The block moves as a whole: a line shorter than the widest one still starts at the same x as
    // the others. Right alignment leaves the text at the top.
    if (m_alignment == ALIGN_CENTER || m_alignment == ALIGN_CENTER_ALT) {
        dx = (roomWidth - m_drawnSize.width) / 2;
        dy = (roomHeight - m_drawnSize.height) / 2;
    } else if (m_alignment == ALIGN_RIGHT) {
        dx = roomWidth - m_drawnSize.width;
    }
    // No texture is this large; a bitmap that big is a layout gone wrong.
    constexpr int kMaxSide = 4096;
    if (m_bitmapSize.width > kMaxSide || m_bitmapSize.height > kMaxSide || m_contentSize.width <= 0 ||
        m_contentSize.height <= 0) {
        m_prepared = false;
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(m_bitmapSize.width) * static_cast<size_t>(m_bitmapSize.height) * 4;
    // The parentheses zero the buffer. drawChar() blends over what is there, so the bitmap has to
    // start fully transparent.
    uint8_t* rgba = new uint8_t[bytes]();
    drawRichText(availWidth, availHeight, rgba, dx + m_padLeft, dy + m_padTop);
    // The decoded text is released below, so the next call must prepare again. getCharCount()
    // gives 0 until then, while the sizes and line count remain.
    m_prepared = false;
    m_chars.clear();
    m_sizes.clear();
    return rgba;
}

} // namespace GEngine
