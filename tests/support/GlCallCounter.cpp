/*
 * Stands between the program and the GL library: calls to the listed GL functions land in the
 * definitions at the end, which add to g_calls and pass the call on through a pointer looked up on
 * first use. The followed functions first compare their arguments with g_shadow and raise the
 * redundant counters on a match. Two macro lists generate the enum, the names, the pointers and
 * the plain definitions, so all of them share one order. GlCallCounter::counts() copies the
 * counters into a snapshot, and subtracting two snapshots gives the calls made between them.
 */
#include "tests/support/GlCallCounter.h"

#include <GLES/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

namespace tillora::test {

namespace {

// Entry points that are only counted: return type, name, parameters, arguments.
#define TILLORA_GL_PLAIN(X)                                                                                        \
    X(void, glDepthMask, (GLboolean flag), (flag))                                                                 \
    X(void, glLoadMatrixf, (const GLfloat* m), (m))                                                                \
    X(void, glLoadIdentity, (void), ())                                                                            \
    X(void, glPushMatrix, (void), ())                                                                              \
    X(void, glPopMatrix, (void), ())                                                                               \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                            \
    X(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))                         \
    X(void, glOrthof, (GLfloat l, GLfloat r, GLfloat b, GLfloat t, GLfloat n, GLfloat f), (l, r, b, t, n, f))      \
    X(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))    \
    X(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))  \
    X(void, glNormalPointer, (GLenum type, GLsizei stride, const void* p), (type, stride, p))                      \
    X(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                         \
    X(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* i), (mode, count, type, i))      \
    X(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                                    \
    X(void, glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                                     \
    X(void, glTexParameterf, (GLenum target, GLenum name, GLfloat v), (target, name, v))                           \
    X(void, glTexImage2D,                                                                                          \
      (GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format, GLenum type, \
       const void* pixels),                                                                                        \
      (target, level, internal, w, h, border, format, type, pixels))                                               \
    X(void, glGenTextures, (GLsizei n, GLuint * names), (n, names))                                                \
    X(void, glPixelStorei, (GLenum name, GLint v), (name, v))                                                      \
    X(void, glTexEnvf, (GLenum target, GLenum name, GLfloat v), (target, name, v))                                 \
    X(void, glLightf, (GLenum light, GLenum name, GLfloat v), (light, name, v))                                    \
    X(void, glLightfv, (GLenum light, GLenum name, const GLfloat* v), (light, name, v))                            \
    X(void, glLightModelfv, (GLenum name, const GLfloat* v), (name, v))                                            \
    X(void, glClear, (GLbitfield mask), (mask))                                                                    \
    X(void, glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                              \
    X(void, glClearDepthf, (GLfloat d), (d))                                                                       \
    X(GLenum, glGetError, (void), ())                                                                              \
    X(GLboolean, glIsEnabled, (GLenum cap), (cap))                                                                 \
    X(void, glFlush, (void), ())                                                                                   \
    X(void, glFinish, (void), ())                                                                                  \
    X(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels),      \
      (x, y, w, h, format, type, pixels))

// Entry points whose state the counter follows (written out below).
#define TILLORA_GL_FOLLOWED(X)                                                                                     \
    X(void, glEnable, (GLenum cap), (cap))                                                                         \
    X(void, glDisable, (GLenum cap), (cap))                                                                        \
    X(void, glEnableClientState, (GLenum array), (array))                                                          \
    X(void, glDisableClientState, (GLenum array), (array))                                                         \
    X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))                                     \
    X(void, glDeleteTextures, (GLsizei n, const GLuint* names), (n, names))                                        \
    X(void, glBlendFunc, (GLenum s, GLenum d), (s, d))                                                             \
    X(void, glCullFace, (GLenum mode), (mode))                                                                     \
    X(void, glDepthFunc, (GLenum func), (func))                                                                    \
    X(void, glMatrixMode, (GLenum mode), (mode))                                                                   \
    X(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                                 \
    X(void, glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a))

// Plain entries come first, then followed ones, and this order is the index into g_calls, kNames
// and GlCallCounts::calls. A new plain entry needs only its line in the list; a new followed one
// also needs a function written by hand in the extern "C" block.
#define TILLORA_GL_FUNCTIONS(X) TILLORA_GL_PLAIN(X) TILLORA_GL_FOLLOWED(X)

// The k_ prefix keeps the enumerators apart from the GL functions of the same name. With 31 plain
// entries, k_glDepthMask is 0 and k_glEnable is 31.
enum Function {
// Each use of a list defines a small macro, expands the list with it and undefines it again; this
// one ignores everything but the name.
#define TILLORA_GL_ENUM(ret, name, params, args) k_##name,
    TILLORA_GL_FUNCTIONS(TILLORA_GL_ENUM)
#undef TILLORA_GL_ENUM
        kFunctionCount
};

// Built from the same list as the enum, so kNames[k_glClear] is "glClear" without any upkeep by
// hand.
const char* const kNames[kFunctionCount] = {
#define TILLORA_GL_NAME(ret, name, params, args) #name,
    TILLORA_GL_FUNCTIONS(TILLORA_GL_NAME)
#undef TILLORA_GL_NAME
};

// GL runs on one thread; the counts need no lock.
uint64_t g_calls[kFunctionCount] = {};
// Covers every followed kind of state, binds included.
uint64_t g_redundant = 0;
// The texture binds among g_redundant; a redundant bind raises both counters.
uint64_t g_redundantBinds = 0;

// What the state calls last asked for; -1 (or colourKnown false) while unknown.
struct Shadow {
    // The int is 1 for enabled and 0 for disabled. A cap with no entry has not been set yet, which
    // is how unknown is told apart from disabled.
    std::vector<std::pair<GLenum, int>> caps;    // glEnable/glDisable
    std::vector<std::pair<GLenum, int>> arrays;  // client states
    // Wider than GLuint, so that every texture name, 0 included, differs from the unknown mark -1.
    long long texture = -1;
    // Both blend factors packed into one number, source in the upper 32 bits.
    long long blend = -1;
    long long cull = -1;
    long long depth = -1;
    long long matrixMode = -1;
    // Colours have no spare value to mean unknown, hence a separate flag.
    bool colourKnown = false;
    GLfloat colour[4] = {0, 0, 0, 0};
};
Shadow g_shadow;

// Counts a call that sets `slot` to `value` as redundant when it already was.
void settle(long long& slot, long long value) {
    // The values passed in come from unsigned GL types and are never negative, so an unknown slot
    // (-1) cannot match. Two glDepthFunc(GL_LESS) calls from a fresh start count one redundant
    // call, the second.
    if (slot == value) ++g_redundant;
    slot = value;
}

// Searches linearly, which is enough for the handful of caps a program uses, and keeps one entry
// per cap.
void settleFlag(std::vector<std::pair<GLenum, int>>& flags, GLenum which, int on) {
    for (auto& f : flags)
        if (f.first == which) {
            if (f.second == on) ++g_redundant;
            f.second = on;
            return;
        }
    // First sight of this flag: it is recorded but not counted, even if GL's default already had
    // that value.
    flags.emplace_back(which, on);
}

void settleColour(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    const GLfloat c[4] = {r, g, b, a};
    // The comparison is exact, with no tolerance: a colour that differs in the last bit is a real
    // change.
    if (g_shadow.colourKnown && std::equal(c, c + 4, g_shadow.colour)) ++g_redundant;
    std::copy(c, c + 4, g_shadow.colour);
    g_shadow.colourKnown = true;
}

// RTLD_NEXT looks in the libraries after this program in search order. An ordinary lookup could
// find the definition in this program again, and the forwarded call would then recurse without
// end.
template <class Fn> Fn next(const char* name) {
    void* p = dlsym(RTLD_NEXT, name);
    if (!p) {
        std::fprintf(stderr, "GL call counter: %s not found in the GL library\n", name);
        // Without the real function there is nothing to forward to, and a call through the null
        // pointer would crash with no hint of which name was missing.
        std::abort();
    }
    return reinterpret_cast<Fn>(p);
}

// The library's own entry points, looked up on first use.
#define TILLORA_GL_REAL(ret, name, params, args) ret(GL_APIENTRY* real_##name) params = nullptr;
// One typed pointer per entry point; next() takes its return type from it, so the cast matches the
// signature in the list.
TILLORA_GL_FUNCTIONS(TILLORA_GL_REAL)
#undef TILLORA_GL_REAL

} // namespace

// GlCallCounts has a fixed array because its header does not see the enum. The 43 entry points fit
// in its 64 slots; past 64, counts() would write beyond the array.
static_assert(kFunctionCount <= GlCallCounts::kSlots, "more entry points than slots");

// The name must match exactly, capitals included. A misspelt name gives 0, just like a function
// that was not called.
uint64_t GlCallCounts::of(const std::string& name) const {
    for (int i = 0; i < kFunctionCount; ++i)
        if (name == kNames[i]) return calls[i];
    return 0;
}

// Only functions with a nonzero count get a row.
std::string GlCallCounts::describe() const {
    std::vector<std::pair<uint64_t, int>> rows;
    for (int i = 0; i < kFunctionCount; ++i)
        if (calls[i]) rows.emplace_back(calls[i], i);
    // Stable, so functions with equal counts stay in list order and the text is the same from run
    // to run.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::ostringstream out;
    for (const auto& r : rows) out << kNames[r.second] << " " << r.first << "\n";
    return out.str();
}

// Expects the later snapshot as a and the earlier as b. The fields are unsigned, so the other way
// round they wrap to huge numbers instead of going negative.
GlCallCounts operator-(const GlCallCounts& a, const GlCallCounts& b) {
    GlCallCounts d;
    d.total = a.total - b.total;
    d.redundant = a.redundant - b.redundant;
    d.binds = a.binds - b.binds;
    d.redundantBinds = a.redundantBinds - b.redundantBinds;
    d.draws = a.draws - b.draws;
    // Runs over all slots, not just those in use; the spare ones are zero on both sides.
    for (int i = 0; i < GlCallCounts::kSlots; ++i) d.calls[i] = a.calls[i] - b.calls[i];
    return d;
}

// The totals are derived here rather than kept on each call, so the counting path stays a single
// increment. Redundant calls are also part of total: they still reached GL.
GlCallCounts GlCallCounter::counts() {
    GlCallCounts c;
    for (int i = 0; i < kFunctionCount; ++i) {
        c.calls[i] = g_calls[i];
        c.total += g_calls[i];
    }
    c.redundant = g_redundant;
    c.binds = g_calls[k_glBindTexture];
    c.redundantBinds = g_redundantBinds;
    c.draws = g_calls[k_glDrawArrays] + g_calls[k_glDrawElements];
    return c;
}

// Resets only the remembered state, so each state's next setting call is not redundant; the counts
// go on, and a running GlCallMeter stays valid.
void GlCallCounter::forgetState() { g_shadow = Shadow(); }

} // namespace tillora::test

using namespace tillora::test;

// Must be the last thing in a function body, since it expands to several statements ending in a
// return. Returning the call's result also works for void functions, because C++ allows returning
// a void expression. args carries its own parentheses.
#define TILLORA_GL_FORWARD(name, args)                                                                             \
    ++g_calls[k_##name];                                                                                           \
    if (!real_##name) real_##name = next<decltype(real_##name)>(#name);                                            \
    return real_##name args

extern "C" {

// The signature has to agree with the declaration in gl.h, or the definition does not compile.
#define TILLORA_GL_DEFINE(ret, name, params, args)                                                                 \
    GL_API ret GL_APIENTRY name params { TILLORA_GL_FORWARD(name, args); }
TILLORA_GL_PLAIN(TILLORA_GL_DEFINE)
#undef TILLORA_GL_DEFINE

GL_API void GL_APIENTRY glEnable(GLenum cap) {
    // glEnable and glDisable share one entry per cap, so enable, disable, enable counts nothing as
    // redundant, while enable, enable counts one.
    settleFlag(g_shadow.caps, cap, 1);
    TILLORA_GL_FORWARD(glEnable, (cap));
}

GL_API void GL_APIENTRY glDisable(GLenum cap) {
    settleFlag(g_shadow.caps, cap, 0);
    TILLORA_GL_FORWARD(glDisable, (cap));
}

GL_API void GL_APIENTRY glEnableClientState(GLenum array) {
    // Client arrays have their own list, apart from the caps of glEnable.
    settleFlag(g_shadow.arrays, array, 1);
    TILLORA_GL_FORWARD(glEnableClientState, (array));
}

GL_API void GL_APIENTRY glDisableClientState(GLenum array) {
    settleFlag(g_shadow.arrays, array, 0);
    TILLORA_GL_FORWARD(glDisableClientState, (array));
}

GL_API void GL_APIENTRY glBindTexture(GLenum target, GLuint texture) {
    // Other targets have a binding of their own; they are counted and forwarded but leave the 2D
    // shadow alone.
    if (target == GL_TEXTURE_2D) {
        if (g_shadow.texture == static_cast<long long>(texture)) {
            ++g_redundant;
            ++g_redundantBinds;
        }
        g_shadow.texture = texture;
    }
    TILLORA_GL_FORWARD(glBindTexture, (target, texture));
}

// Deleting the bound texture binds 0.
GL_API void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* names) {
    // GL may hand out a deleted name again. After bind 7, delete 7, generate 7, bind 7, the last
    // bind is needed, and without this reset it would count as redundant. Name 0 is skipped
    // because GL ignores it here.
    for (GLsizei i = 0; names && i < n; ++i)
        if (names[i] != 0 && g_shadow.texture == static_cast<long long>(names[i])) g_shadow.texture = 0;
    TILLORA_GL_FORWARD(glDeleteTextures, (n, names));
}

GL_API void GL_APIENTRY glBlendFunc(GLenum s, GLenum d) {
    // Both factors must match for a redundant call. GL_SRC_ALPHA (0x302) with
    // GL_ONE_MINUS_SRC_ALPHA (0x303) gives 0x30200000303. The cast comes before the shift, which
    // would not fit in 32 bits.
    settle(g_shadow.blend, static_cast<long long>(s) << 32 | d);
    TILLORA_GL_FORWARD(glBlendFunc, (s, d));
}

GL_API void GL_APIENTRY glCullFace(GLenum mode) {
    settle(g_shadow.cull, mode);
    TILLORA_GL_FORWARD(glCullFace, (mode));
}

GL_API void GL_APIENTRY glDepthFunc(GLenum func) {
    settle(g_shadow.depth, func);
    TILLORA_GL_FORWARD(glDepthFunc, (func));
}

GL_API void GL_APIENTRY glMatrixMode(GLenum mode) {
    settle(g_shadow.matrixMode, mode);
    TILLORA_GL_FORWARD(glMatrixMode, (mode));
}

GL_API void GL_APIENTRY glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    settleColour(r, g, b, a);
    TILLORA_GL_FORWARD(glColor4f, (r, g, b, a));
}

GL_API void GL_APIENTRY glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    // Scaled to 0..1 so that both colour calls share one shadow: glColor4ub(255, 255, 255, 255)
    // right after glColor4f(1, 1, 1, 1) is redundant.
    settleColour(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    TILLORA_GL_FORWARD(glColor4ub, (r, g, b, a));
}

} // extern "C"
