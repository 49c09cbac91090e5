/*
 * Draws the characters of an outline font into one-bit glyph sets and runs the font command on top
 * of that. open() loads the face and the GBK converter into the shared Impl, and generate() reads
 * both from there, so a successful open() has to come first. generate() settles the cell, the
 * pixel size and the baseline, then renders code by code into the set. runFontCommand() turns
 * arguments into specs, generates each set in memory and writes the output file last.
 */
#include "tools/respack/lib/CFontGenerator.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace respack {

// Owns the library handles between open() and the destructor. The value -1 is what iconv_open()
// returns on failure, so it doubles as the mark for a converter that is not open.
struct CFontGenerator::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    iconv_t gbk = reinterpret_cast<iconv_t>(-1);
};

CFontGenerator::CFontGenerator() : m_impl(new Impl) {}

// The face goes before the library: FT_Done_FreeType() also destroys the faces that still belong
// to it, so the other order would release the face twice.
CFontGenerator::~CFontGenerator() {
    if (m_impl->face) FT_Done_Face(m_impl->face);
    if (m_impl->library) FT_Done_FreeType(m_impl->library);
    if (m_impl->gbk != reinterpret_cast<iconv_t>(-1)) iconv_close(m_impl->gbk);
    delete m_impl;
}

const char* CFontGenerator::defaultFontPath() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }

// Gives 2 styles x 3 sizes x 2 kinds = 12 sets, style outermost: style 1 size 10 single-byte,
// style 1 size 10 GBK, style 1 size 11 single-byte and so on. runFontCommand() keeps this order
// when it writes them.
std::vector<FontGenSpec> CFontGenerator::gameSets() {
    std::vector<FontGenSpec> sets;
    for (int style : {1, 4})
        for (int size : {10, 11, 12})
            for (int kind : {GlyphSet::kAscii, GlyphSet::kGbk}) {
                FontGenSpec s;
                s.kind = kind;
                s.size = size;
                s.style = style;
                sets.push_back(s);
            }
    return sets;
}

// May be called again to switch fonts: the library and the converter are kept and only the face is
// replaced. The old face is released first, so after a font that cannot be opened generate()
// reports that none is open.
bool CFontGenerator::open(const std::string& fontPath, int faceIndex, std::string* error) {
    if (!m_impl->library && FT_Init_FreeType(&m_impl->library) != 0) {
        if (error) *error = "FreeType could not be initialised";
        return false;
    }
    if (m_impl->face) {
        FT_Done_Face(m_impl->face);
        m_impl->face = nullptr;
    }
    if (FT_New_Face(m_impl->library, fontPath.c_str(), faceIndex, &m_impl->face) != 0) {
        m_impl->face = nullptr;
        if (error) *error = "cannot open font " + fontPath;
        return false;
    }
    // The byte order is spelled out so that iconv puts no byte order mark before the character;
    // gbkToUnicode() counts on exactly four bytes, lowest first.
    if (m_impl->gbk == reinterpret_cast<iconv_t>(-1)) m_impl->gbk = iconv_open("UTF-32LE", "GBK");
    if (m_impl->gbk == reinterpret_cast<iconv_t>(-1)) {
        if (error) *error = "iconv has no GBK conversion";
        return false;
    }
    return true;
}

namespace {

// Hinted for one-bit output: the outlines snap to whole pixels.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_NO_BITMAP;

// Unicode code point of one GBK pair, 0 when the code page has none.
uint32_t gbkToUnicode(iconv_t cd, unsigned char hi, unsigned char lo) {
    char in[2] = {static_cast<char>(hi), static_cast<char>(lo)};
    unsigned char out[8] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 2, outLeft = sizeof out;
    // Puts the converter back into its initial state, so that a pair that failed before cannot
    // affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Counts only if both input bytes were used and exactly one 32-bit unit came out; a pair that
    // yields two characters is treated like one that has no mapping.
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 4)
        return 0;
    return uint32_t{out[0]} | uint32_t{out[1]} << 8 | uint32_t{out[2]} << 16 | uint32_t{out[3]} << 24;
}

} // namespace

// The spec is checked before out is touched; after that out is reset, so a later failure leaves it
// partly set up and the caller should not use it.
bool CFontGenerator::generate(const FontGenSpec& spec, GlyphSet& out, std::string* error) {
    FT_Face face = m_impl->face;
    if (!face) {
        if (error) *error = "no font open";
        return false;
    }
    if (spec.size <= 0 || spec.size > 64 || (spec.kind != GlyphSet::kAscii && spec.kind != GlyphSet::kGbk)) {
        if (error) *error = "unsupported glyph set";
        return false;
    }
    out = GlyphSet();
    out.kind = spec.kind;
    out.size = spec.size;
    out.style = spec.style;
    out.height = spec.height > 0 ? spec.height : spec.size;
    // With no width given, GBK size 12 gets a cell 12 wide, and single-byte size 11 gets (11 + 1)
    // / 2 = 6.
    out.width = spec.width > 0 ? spec.width : (spec.kind == GlyphSet::kGbk ? spec.size : (spec.size + 1) / 2);
    if (out.width > 64 || out.height > 64) {
        if (error) *error = "glyph cell too large";
        return false;
    }
    out.allocate();
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.size)) != 0) {
        if (error) *error = "font has no such size";
        return false;
    }
    // Single-byte cells are narrow: shrink the letters until a digit fits its cell.
    if (spec.kind == GlyphSet::kAscii) {
        // Advances are in 1/64 pixel, and adding 32 before the shift rounds them: 400 gives 432 >>
        // 6 = 6 and fits a cell 6 wide, 420 gives 7 and does not. The search ends at 5 pixels even
        // if the digit is still too wide. The size set last stays active for the metrics and
        // glyphs below.
        for (int px = spec.size; px > 4; --px) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
            const FT_UInt zero = FT_Get_Char_Index(face, '0');
            if (zero == 0 || FT_Load_Glyph(face, zero, kLoadFlags) != 0) break;
            if (((face->glyph->advance.x + 32) >> 6) <= out.width) break;
        }
    }
    // The baseline splits the cell as the font splits its ascender and descender.
    const double asc = face->size->metrics.ascender / 64.0;
    // FreeType gives the descender as a negative number below the baseline, hence the sign. With a
    // height of 12, an ascender of 11 and a descender of 3, the baseline is 12 * 11 / 14 = 9.4,
    // rounded to row 9.
    const double desc = -face->size->metrics.descender / 64.0;
    const int baseline = asc + desc > 0 ? static_cast<int>(std::lround(out.height * asc / (asc + desc))) : out.height;
    const bool bold = spec.style == 4;

    // Draws one character into its cell. Each early return leaves the cell blank, so a missing
    // character does not fail the whole set.
    auto render = [&](uint32_t glyph, uint32_t codePoint) {
        if (codePoint == 0) return;
        const FT_UInt index = FT_Get_Char_Index(face, codePoint);
        if (index == 0) return;
        if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
        // The strength is in 1/64 pixel too: size 12 gives 48, three quarters of a pixel. Only the
        // width grows, so bold glyphs keep their height and baseline. It has to happen before
        // rendering, while the slot still holds an outline.
        if (bold) FT_Outline_EmboldenXY(&slot->outline, spec.size * 4, 0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
        const FT_Bitmap& bm = slot->bitmap;
        const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
        // Centred in the cell; ink wider than the cell is centred on its own.
        const int left = advance <= out.width ? (out.width - advance) / 2 + slot->bitmap_left
                                              : (out.width - static_cast<int>(bm.width)) / 2;
        // bitmap_top counts upwards from the baseline while cell rows count downwards: baseline 9
        // and bitmap_top 8 put the first bitmap row in cell row 1.
        const int top = baseline - slot->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c) {
                const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
                // One-bit rows hold eight pixels a byte, leftmost in the highest bit: column 10 is
                // byte 1, mask 0x80 >> 2 = 0x20. The threshold matters only for a bitmap with a
                // byte per pixel.
                const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c / 8] & (0x80 >> (c % 8))) != 0
                                                                    : row[c] >= spec.threshold;
                if (on) out.setPixel(glyph, left + static_cast<int>(c), top + static_cast<int>(r));
            }
    };

    if (spec.kind == GlyphSet::kAscii) {
        // The printable codes 0x21 to 0x7E serve as glyph index and code point alike; the space
        // has no ink and is left out.
        for (uint32_t c = 0x21; c < 0x7F; ++c) render(c, c);
    } else {
        // Walks 126 lead bytes and 190 trail bytes, 23940 codes; 0x7F is not a trail byte in GBK.
        for (unsigned hi = 0x81; hi <= 0xFE; ++hi)
            for (unsigned lo = 0x40; lo <= 0xFE; ++lo) {
                if (lo == 0x7F) continue;
                const int index = GlyphSet::gbkIndex(static_cast<unsigned char>(hi), static_cast<unsigned char>(lo));
                render(static_cast<uint32_t>(index),
                       gbkToUnicode(m_impl->gbk, static_cast<unsigned char>(hi), static_cast<unsigned char>(lo)));
            }
    }
    return true;
}

const char* const kFontCommandUsage =
    "OUT.dat [--ttf FONT] [--face N] [--set ascii|gbk:SIZE:STYLE[:WxH]]...  (default sets: sizes 10-12, styles 1 "
    "and 4 (bold), single-byte and GBK)";

namespace {

// Three fields, as in "gbk:12:4", or five, as in "gbk:12:4:12x14", are accepted; a width without a
// height gives four and is refused. The field limit of 7 letters leaves room for the terminator in
// kind.
bool parseSet(const std::string& text, FontGenSpec& spec) {
    char kind[8] = {};
    int size = 0, style = 0, w = 0, h = 0;
    const int n = std::sscanf(text.c_str(), "%7[a-z]:%d:%d:%dx%d", kind, &size, &style, &w, &h);
    if (n != 3 && n != 5) return false;
    if (std::strcmp(kind, "ascii") == 0) spec.kind = GlyphSet::kAscii;
    else if (std::strcmp(kind, "gbk") == 0) spec.kind = GlyphSet::kGbk;
    else return false;
    spec.size = size;
    spec.style = style;
    // Zero leaves the choice to generate(), so "0x14" as the cell means the usual width with a
    // height of 14.
    spec.width = n == 5 ? w : 0;
    spec.height = n == 5 ? h : 0;
    return size > 0 && size <= 64 && w >= 0 && w <= 64 && h >= 0 && h <= 64;
}

} // namespace

// Returns 2 for arguments it cannot use, 1 when the font, a set or the output file fails, and 0 on
// success.
int runFontCommand(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: respack font %s\n", kFontCommandUsage);
        return 2;
    }
    const std::string outPath = argv[1];
    std::string fontPath = CFontGenerator::defaultFontPath();
    int face = 0;
    std::vector<FontGenSpec> specs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ttf" && i + 1 < argc) {
            fontPath = argv[++i];
        } else if (arg == "--face" && i + 1 < argc) {
            const char* text = argv[++i];
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(text, &end, 10);
            // Refuses text without digits, trailing characters and values out of range. FreeType
            // takes a negative index as a mere query and reads bits above the low 16 as a named
            // instance, so only plain face numbers pass.
            if (end == text || *end != '\0' || errno == ERANGE || n < 0 || n > 0xFFFF) {
                std::fprintf(stderr, "respack font: bad face index \"%s\"\n", text);
                return 2;
            }
            face = static_cast<int>(n);
        } else if (arg == "--set" && i + 1 < argc) {
            FontGenSpec spec;
            if (!parseSet(argv[++i], spec)) {
                std::fprintf(stderr, "respack font: bad set \"%s\"\n", argv[i]);
                return 2;
            }
            specs.push_back(spec);
        } else {
            std::fprintf(stderr, "usage: respack font %s\n", kFontCommandUsage);
            return 2;
        }
    }
    // The first --set replaces the default list rather than adding to it.
    if (specs.empty()) specs = CFontGenerator::gameSets();

    CFontGenerator gen;
    std::string error;
    if (!gen.open(fontPath, face, &error)) {
        std::fprintf(stderr, "respack font: %s\n", error.c_str());
        return 1;
    }
    // All sets are complete before the file is written, so a failing set leaves an existing output
    // file as it was.
    std::vector<GlyphSet> sets(specs.size());
    for (size_t i = 0; i < specs.size(); ++i)
        if (!gen.generate(specs[i], sets[i], &error)) {
            std::fprintf(stderr, "respack font: %s\n", error.c_str());
            return 1;
        }
    if (!writeFontData(outPath, sets, &error)) {
        std::fprintf(stderr, "respack font: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace respack
