#include "FzCore/scene/CAnimatedMeshMD2.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace GEngine {

namespace {
// Room for kept states, in bytes of positions, and the bounds on their number.
constexpr size_t kStateBytes = size_t{1} << 20;
constexpr size_t kMinStates = 4;
constexpr size_t kMaxStates = 64;
// 16-bit indices address this many shared vertices.
constexpr size_t kMaxIndexed = 65536;

// A corner as drawn: its MD2 vertex (the same position and normal in every frame)
// and its texture coordinate's value. Files often give each corner a texture
// coordinate entry of its own, so the entry's index alone would share little.
struct CornerKey {
    uint32_t vertex, s, t;
    bool operator==(const CornerKey& o) const { return vertex == o.vertex && s == o.s && t == o.t; }
};
struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const {
        uint64_t h = k.vertex * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t{k.s} << 32 | k.t) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};
// Bit for bit, so a shared vertex draws exactly as each of its corners did.
uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
} // namespace

CAnimatedMeshMD2::CAnimatedMeshMD2() : m_buffer(new CMD2MeshBuffer()) {}

CAnimatedMeshMD2::~CAnimatedMeshMD2() { m_buffer->release(); }

Vector3df CAnimatedMeshMD2::getFramePosition(unsigned frame, unsigned vertex) const {
    if (frame >= m_frameCount || vertex >= m_vertexCount) return Vector3df(0, 0, 0);
    const float* p = m_framePositions.data() + (static_cast<size_t>(frame) * m_vertexCount + vertex) * 3;
    return Vector3df(p[0], p[1], p[2]);
}

void CAnimatedMeshMD2::shareVertices() {
    CMD2MeshBuffer& b = *m_buffer;
    const size_t corners = m_triangles.size() * 3;
    std::unordered_map<CornerKey, uint32_t, CornerKeyHash> shared;
    shared.reserve(std::min(corners, size_t{m_vertexCount} * 2 + 1));
    std::vector<uint32_t> cornerShared(corners);
    m_sharedSource.clear();
    b.m_sharedTexCoords.clear();
    for (size_t i = 0; i < corners; ++i) {
        const Triangle& t = m_triangles[i / 3];
        const CornerKey key{t.vertex[i % 3], bitsOf(b.m_texCoords[i * 2]), bitsOf(b.m_texCoords[i * 2 + 1])};
        auto found = shared.emplace(key, static_cast<uint32_t>(m_sharedSource.size()));
        if (found.second) {
            m_sharedSource.push_back(t.vertex[i % 3]);
            b.m_sharedTexCoords.push_back(b.m_texCoords[i * 2]);
            b.m_sharedTexCoords.push_back(b.m_texCoords[i * 2 + 1]);
        }
        cornerShared[i] = found.first->second;
    }
    if (m_sharedSource.size() <= kMaxIndexed) {
        b.m_indices.assign(cornerShared.begin(), cornerShared.end());
    } else {
        // Too many to index: every corner is a vertex of its own.
        m_sharedSource.resize(corners);
        for (size_t i = 0; i < corners; ++i) m_sharedSource[i] = m_triangles[i / 3].vertex[i % 3];
        b.m_sharedTexCoords = b.m_texCoords;
        b.m_indices.clear();
    }
    b.m_sharedCount = static_cast<unsigned>(m_sharedSource.size());
    m_states.clear();
}

CAnimatedMeshMD2::FrameState& CAnimatedMeshMD2::stateToFill() {
    const size_t bytes = std::max<size_t>(1, m_sharedSource.size() * 3 * sizeof(float));
    const size_t room = std::clamp(kStateBytes / bytes, kMinStates, kMaxStates);
    FrameState* oldest = nullptr;
    for (FrameState& s : m_states)
        if (!oldest || s.lastUse < oldest->lastUse) oldest = &s;
    // A state not used in this frame gives way; so does the oldest when there is no
    // room for another.
    if (oldest && (oldest->lastUse < m_frameStart || m_states.size() >= room)) return *oldest;
    m_states.emplace_back();
    return m_states.back();
}

void CAnimatedMeshMD2::fill(FrameState& state) const {
    const size_t shared = m_sharedSource.size();
    state.positions.resize(shared * 3);
    const bool still = state.a == state.b;
    state.box = still ? m_frameBoxes[state.a]
                      : m_frameBoxes[state.a].getInterpolated(m_frameBoxes[state.b], 1.0f - state.fraction);
    if (shared == 0) return;
    const size_t frameFloats = static_cast<size_t>(m_vertexCount) * 3;
    const float* frameA = m_framePositions.data() + state.a * frameFloats;
    const float* frameB = m_framePositions.data() + state.b * frameFloats;
    const float x = state.fraction;
    float* out = state.positions.data();
    for (size_t j = 0; j < shared; ++j, out += 3) {
        const size_t v = static_cast<size_t>(m_sharedSource[j]) * 3;
        const float* pa = frameA + v;
        if (still) {
            out[0] = pa[0];
            out[1] = pa[1];
            out[2] = pa[2];
        } else {
            const float* pb = frameB + v;
            out[0] = pa[0] + (pb[0] - pa[0]) * x;
            out[1] = pa[1] + (pb[1] - pa[1]) * x;
            out[2] = pa[2] + (pb[2] - pa[2]) * x;
        }
    }
}

bool CAnimatedMeshMD2::getBoxOfAllFrames(CBox3d& box) const {
    if (m_frameCount == 0) return false;
    box = m_allFramesBox;
    return true;
}

bool CAnimatedMeshMD2::getFrameLoop(unsigned a, unsigned b, float x) {
    if (a >= m_frameCount || b >= m_frameCount) return false;
    // A fraction that is no number counts as none; every still state is frame a.
    if (a == b || !(x > 0.001f)) {
        b = a;
        x = 0.0f;
    }
    ++m_uses;
    FrameState* state = nullptr;
    for (FrameState& s : m_states)
        if (s.a == a && s.b == b && s.fraction == x) {
            state = &s;
            break;
        }
    if (!state) {
        state = &stateToFill();
        state->a = a;
        state->b = b;
        state->fraction = x;
        fill(*state);
        ++m_statesWorkedOut;
    }
    state->lastUse = m_uses;
    m_buffer->setState(state->positions.empty() ? nullptr : state->positions.data(), state->box);
    return true;
}

} // namespace GEngine
