/*
 * Checks the MD2 mesh loader and the mesh it produces by building small models in memory, writing
 * them to bytes and loading those bytes back. Most tests follow one path: a model goes through the
 * writer and the loader, then getFrameLoop chooses a state between two frames and the mesh buffer
 * is read for what would be drawn. The buffer offers two views of that state, one entry per
 * triangle corner and a shorter list of shared vertices with indices, and several tests hold the
 * two against each other. Other tests feed damaged bytes, which must give a null mesh and an error
 * text. The last group counts how many states were worked out and kept, because states are reused
 * between calls.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstring>
#include <set>
#include <tuple>

#include "FzCore/scene/CAnimatedMeshMD2.h"
#include "FzCore/scene/CMD2MeshFileLoader.h"
#include "tests/support/MeshFixtures.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/Md2Writer.h"

using namespace GEngine;
using namespace respack;

namespace {

// Meshes are reference counted, so the smart pointer gives its reference back with release() and
// does not delete the object.
struct MeshDeleter {
    void operator()(IAnimatedMesh* m) const {
        if (m) m->release();
    }
};
using MeshPtr = std::unique_ptr<CAnimatedMeshMD2, MeshDeleter>;

// Writes the model to bytes and loads them again. A failed load is reported here with the loader's
// own message, but the function still returns, with an empty pointer, because gtest's ASSERT
// macros cannot be used in a function that returns a value. Tests that go on to use the mesh can
// stop themselves with ASSERT_TRUE.
MeshPtr load(const Md2Model& model) {
    const std::string bytes = buildMd2(model);
    CMD2MeshFileLoader loader;
    IAnimatedMesh* mesh = loader.createMesh(bytes.data(), bytes.size());
    EXPECT_NE(mesh, nullptr) << loader.getLastError();
    // The cast is not checked at run time; it relies on the loader making a CAnimatedMeshMD2. The
    // loader's reference passes to the returned pointer.
    return MeshPtr(static_cast<CAnimatedMeshMD2*>(mesh));
}

// Coordinates are given in file order, with z up, as the unsigned bytes MD2 stores. Positions read
// from a loaded mesh have y and z swapped.
Md2Vertex v(uint8_t x, uint8_t y, uint8_t z) {
    Md2Vertex r;
    r.x = x, r.y = y, r.z = z;
    return r;
}

// One triangle over vertices 0, 1, 2 and texture coordinates 0, 1, 2, in frames
// whose vertices are given.
Md2Model triangle(std::vector<std::vector<Md2Vertex>> frames, std::vector<Md2TexCoord> texCoords = {{0, 0}, {0, 0}, {0, 0}}) {
    Md2Model m;
    m.texCoords = texCoords;
    Md2Triangle t;
    t.vertex[0] = 0, t.vertex[1] = 1, t.vertex[2] = 2;
    t.texCoord[0] = 0, t.texCoord[1] = 1, t.texCoord[2] = 2;
    m.triangles = {t};
    for (auto& vertices : frames) {
        Md2Frame f;
        f.vertices = vertices;
        m.frames.push_back(f);
    }
    return m;
}

// Corner positions of the state shown now, three floats each, so corner i starts at i * 3. Tests
// fetch this again after getFrameLoop, since the call changes what is shown.
const float* corners(const CAnimatedMeshMD2& mesh) {
    return static_cast<const float*>(mesh.getMD2Buffer()->getVertices());
}

TEST(MeshMd2Test, FileZUpBecomesEngineYUp) {
    MeshPtr mesh = load(triangle({{v(10, 20, 30), v(1, 2, 3), v(0, 0, 0)}}));
    ASSERT_TRUE(mesh);
    // The same swap has to show in all three ways of reading a position: by frame and vertex, as
    // raw corner floats, and by corner number through the buffer.
    EXPECT_EQ(mesh->getFramePosition(0, 0), Vector3df(10, 30, 20));
    const float* c = corners(*mesh);
    EXPECT_EQ(c[0], 10.0f);
    EXPECT_EQ(c[1], 30.0f);
    EXPECT_EQ(c[2], 20.0f);
    EXPECT_EQ(mesh->getMD2Buffer()->getPosition(1), Vector3df(1, 3, 2));
}

TEST(MeshMd2Test, ScaleAndTranslateApplyPerFileAxis) {
    Md2Model m = triangle({{v(2, 4, 6), v(0, 0, 0), v(0, 0, 0)}});
    // The three axes get different factors and offsets, so applying them after the swap of y and
    // z, or to the wrong axis, would give another result.
    m.frames[0].scale[0] = 0.5f, m.frames[0].scale[1] = 2.0f, m.frames[0].scale[2] = 3.0f;
    m.frames[0].translate[0] = 1.0f, m.frames[0].translate[1] = -1.0f, m.frames[0].translate[2] = 10.0f;
    MeshPtr mesh = load(m);
    // File x = 2 * 0.5 + 1, file y = 4 * 2 - 1, file z = 6 * 3 + 10; stored as (x, z, y).
    EXPECT_EQ(mesh->getFramePosition(0, 0), Vector3df(2, 28, 7));
}

TEST(MeshMd2Test, TextureCoordinatesFromSkinPixels) {
    Md2Model m = triangle({{v(0, 0, 0), v(1, 0, 0), v(0, 1, 0)}}, {{0, 255}, {255, 0}, {-2, 128}});
    m.skinWidth = 256;
    m.skinHeight = 256;
    MeshPtr mesh = load(m);
    const CMD2MeshBuffer* b = mesh->getMD2Buffer();
    // A pixel is addressed at its centre and T is flipped: u = (s + 0.5) / width and v = 1 - (t +
    // 0.5) / height. For s = 0 and t = 255 on a 256 pixel skin that gives 0.5 / 256 and 1 - 255.5
    // / 256.
    EXPECT_FLOAT_EQ(b->getTCoords(0).x, 0.5f / 256);
    EXPECT_FLOAT_EQ(b->getTCoords(0).y, 1.0f - 255.5f / 256);
    EXPECT_FLOAT_EQ(b->getTCoords(1).x, 255.5f / 256);
    EXPECT_FLOAT_EQ(b->getTCoords(1).y, 1.0f - 0.5f / 256);
    // S and T are signed.
    EXPECT_FLOAT_EQ(b->getTCoords(2).x, -1.5f / 256);
    EXPECT_FLOAT_EQ(b->getTCoords(2).y, 1.0f - 128.5f / 256);
    // The raw array holds two floats per corner, so index 2 is the u of corner 1.
    EXPECT_EQ(b->getTextures()[2], b->getTCoords(1).x);
}

TEST(MeshMd2Test, FrameBoxesAlwaysHoldTheOrigin) {
    // File z (the engine's y) between 5 and 7; x and y (engine z) between 2 and 9.
    MeshPtr mesh = load(triangle({{v(2, 3, 5), v(9, 4, 7), v(5, 9, 6)}}));
    const CBox3d& box = mesh->getFrameBox(0);
    // No vertex lies below 2 on any axis, yet the lower edge is 0, because the origin is counted
    // into the box. The upper edge takes the largest file x, z and y in that order: 9, 7, 9.
    EXPECT_EQ(box.minEdge, Vector3df(0, 0, 0));
    EXPECT_EQ(box.maxEdge, Vector3df(9, 7, 9));
    EXPECT_EQ(mesh->getBoundingBox(), box); // frame 0 is shown after loading
}

TEST(MeshMd2Test, SingleFrameMesh) {
    MeshPtr mesh = load(md2SingleTriangle());
    ASSERT_EQ(mesh->getFrameCount(), 1u);
    // The nine floats of the one triangle are copied, not pointed to, so a later call that changed
    // the buffer could not change the expected values along with it.
    std::vector<float> before(corners(*mesh), corners(*mesh) + 9);
    EXPECT_TRUE(mesh->getFrameLoop(0, 0, 0.7f));
    EXPECT_EQ(std::vector<float>(corners(*mesh), corners(*mesh) + 9), before);
    // A frame number equal to the frame count is refused, whether it is given as the first or the
    // second frame, and the refused call leaves the shown corners as they were.
    EXPECT_FALSE(mesh->getFrameLoop(0, 1, 0.5f));
    EXPECT_FALSE(mesh->getFrameLoop(1, 0, 0.5f));
    EXPECT_EQ(std::vector<float>(corners(*mesh), corners(*mesh) + 9), before);
}

TEST(MeshMd2Test, StatesBetweenFrames) {
    // Frame k puts vertex 0 at file x = 10k, so engine x = 10k.
    std::vector<std::vector<Md2Vertex>> frames;
    // The file z of 4k becomes the engine's y, so x and y move at different rates and a mix-up
    // between them would be noticed.
    for (uint8_t k = 0; k < 4; ++k)
        frames.push_back({v(static_cast<uint8_t>(10 * k), 0, static_cast<uint8_t>(4 * k)), v(0, 0, 0), v(0, 0, 0)});
    MeshPtr mesh = load(triangle(frames));
    ASSERT_EQ(mesh->getFrameCount(), 4u);

    // A fraction this small counts as standing still. Blending would give x = 20.005, so the exact
    // comparison with 20 proves that frame 2 itself is shown.
    ASSERT_TRUE(mesh->getFrameLoop(2, 3, 0.0005f));
    EXPECT_EQ(corners(*mesh)[0], 20.0f); // exactly frame 2
    EXPECT_EQ(corners(*mesh)[1], 8.0f);
    EXPECT_EQ(mesh->getBoundingBox(), mesh->getFrameBox(2));

    // A quarter of the way from frame 2 to frame 3: x = 20 * 0.75 + 30 * 0.25 = 22.5 and y = 8 *
    // 0.75 + 12 * 0.25 = 9.
    ASSERT_TRUE(mesh->getFrameLoop(2, 3, 0.25f));
    EXPECT_FLOAT_EQ(corners(*mesh)[0], 22.5f);
    EXPECT_FLOAT_EQ(corners(*mesh)[1], 9.0f);
    // Box A * (1 - x) + box B * x.
    EXPECT_FLOAT_EQ(mesh->getBoundingBox().maxEdge.x, 22.5f);
    EXPECT_FLOAT_EQ(mesh->getBoundingBox().maxEdge.y, 9.0f);

    // With the same frame on both sides the fraction has no effect, even one close to 1.
    ASSERT_TRUE(mesh->getFrameLoop(3, 3, 0.9f));
    EXPECT_EQ(corners(*mesh)[0], 30.0f);
    ASSERT_TRUE(mesh->getFrameLoop(1, 3, std::nanf("")));
    EXPECT_EQ(corners(*mesh)[0], 10.0f); // no number: frame a
}

TEST(MeshMd2Test, CornersFollowTriangleOrderAndIndices) {
    Md2Model box = md2Box(2);
    MeshPtr mesh = load(box);
    ASSERT_TRUE(mesh);
    const CMD2MeshBuffer* b = mesh->getMD2Buffer();
    ASSERT_EQ(b->getTriangleCount(), 12u);
    // Despite its name this count is in floats: 12 triangles of 3 corners with 3 floats each make
    // 108. The index count is in corners, 36.
    EXPECT_EQ(b->getVertexCount(), 12u * 9);
    EXPECT_EQ(b->getIndexCount(), 12u * 3);
    for (unsigned t = 0; t < 12; ++t)
        for (unsigned k = 0; k < 3; ++k) {
            // Corner k of triangle t is looked up in the model by its vertex index and compared
            // with buffer position t * 3 + k, so a change in triangle order or winding would fail
            // here.
            const Md2Vertex& fv = box.frames[0].vertices[box.triangles[t].vertex[k]];
            EXPECT_EQ(b->getPosition(t * 3 + k), Vector3df(fv.x, fv.z, fv.y)) << t << "/" << k;
        }
    // Frame 1 of the box is frame 0 moved by 5 along x, so the first corner must move by exactly
    // that much.
    mesh->getFrameLoop(1, 1, 0);
    EXPECT_EQ(b->getPosition(0).x, box.frames[0].vertices[box.triangles[0].vertex[0]].x + 5.0f);
    EXPECT_EQ(b->getPosition(36), Vector3df(0, 0, 0)); // past the end
}

TEST(MeshMd2Test, MeshAndBufferAnswerAsKeyFrameMeshes) {
    MeshPtr mesh = load(md2Box(2));
    EXPECT_EQ(mesh->getMeshType(), EAMT_MD2);
    EXPECT_EQ(mesh->getMeshBufferCount(), 1u);
    EXPECT_EQ(mesh->getMeshBuffer(1), nullptr);
    // The frame number passed to getMesh makes no difference. Even frame 5 of a mesh with two
    // frames gives the mesh itself; states are chosen with getFrameLoop.
    EXPECT_EQ(mesh->getMesh(5, 0, 0, 0), mesh.get());
    int a = 0, b = 0, c = 0;
    // Named animations are not offered: the lookup by name fails, the count is 0 and a name asked
    // for by number is empty.
    EXPECT_FALSE(mesh->getFrameLoop(std::string("walk"), a, b, c));
    EXPECT_EQ(mesh->getAnimationCount(), 0);
    EXPECT_EQ(mesh->getAnimationName(0), "");
    IMeshBuffer* buffer = mesh->getMeshBuffer(0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getMeshBufferType(), EMBT_MD2);
    EXPECT_EQ(buffer->getVertexType(), EVT_MD2);
    EXPECT_EQ(buffer->getIndexType(), EIT_16BIT);
    // The buffer names 16 bit indices as its type but returns none here, as its corners are
    // already laid out in drawing order. The indices of the shared vertices come from
    // getTriangleIndices.
    EXPECT_EQ(buffer->getIndices(), nullptr);
    EXPECT_EQ(static_cast<IMD2MeshBuffer*>(buffer)->getNormals(), nullptr);
    EXPECT_EQ(buffer->getNormal(0), Vector3df(0, 0, 0));
    const CBox3d box(1, 2, 3, 4, 5, 6);
    // Mesh and buffer have to agree on the box, so setting it on the mesh must show in the buffer
    // too.
    mesh->setBoundingBox(box);
    EXPECT_EQ(buffer->getBoundingBox(), box);
}

TEST(MeshMd2Test, ReadsFromAFileAtAnOffset) {
    tillora::test::TempDir dir;
    const std::string bytes = buildMd2(md2Box(3));
    // One hundred filler bytes come before the mesh, so the loader finds its header only if it
    // honours the offset it is given.
    const std::string path = dir.write("pack.bin", std::string(100, 'z') + bytes);
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CMD2MeshFileLoader loader;
    IAnimatedMesh* mesh = loader.createMesh(file, 100);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getFrameCount(), 3u);
    mesh->release();
    // The same open file serves all these calls, so neither a successful nor a failed load may
    // close it. Offset 50 lands in the filler, 1 << 20 lies far past the end, and -4 lies before
    // the start.
    EXPECT_EQ(loader.createMesh(file, 50), nullptr); // no mesh there
    EXPECT_EQ(loader.createMesh(file, 1 << 20), nullptr);
    EXPECT_EQ(loader.createMesh(file, -4), nullptr);
    std::fclose(file);
    EXPECT_EQ(loader.createMesh(nullptr, 0), nullptr);
    // Loading by file name is refused even though the extension check accepts the name. Callers
    // have to pass bytes or an open file.
    EXPECT_EQ(loader.createMesh(std::string("a.md2")), nullptr);
    EXPECT_TRUE(loader.isALoadableFileExtension("a.md2"));
}

// Damaged meshes are refused; under ASan none of them reads outside its bytes.
TEST(MeshMd2Test, DamagedMeshesAreRefused) {
    const std::string good = buildMd2(md2Box(2));
    // Copies the good mesh and overwrites one 32 bit field, lowest byte first, as MD2 stores it.
    // The conversion to unsigned keeps the shifts well defined for negative values.
    auto withWord = [&](size_t offset, int32_t value) {
        std::string s = good;
        for (int b = 0; b < 4; ++b)
            s[offset + static_cast<size_t>(b)] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * b));
        return s;
    };
    auto withTriangleIndex = [&](size_t triangle, size_t field, uint16_t value) {
        std::string s = good;
        // The header takes 68 bytes, followed by four texture coordinates of 4 bytes and then
        // triangles of 12 bytes. A triangle has three vertex indices and then three texture
        // coordinate indices, 2 bytes each. Triangle 5, field 1 is thus at 68 + 16 + 60 + 2 = 146.
        // If the writer changes this order, the offset must change too.
        const size_t at = 68 + 4 * 4 + triangle * 12 + field * 2;
        s[at] = static_cast<char>(value & 0xFF);
        s[at + 1] = static_cast<char>(value >> 8);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Many values sit just past a limit. The box has 8 vertices and 4 texture coordinates, so 8
    // and 4 are the first bad indices. A frame needs 40 + 4 * 8 = 72 bytes, so 40 + 4 * 7 is one
    // vertex short. Huge counts and offsets test that size sums are not done in a type that wraps
    // around.
    const Case cases[] = {
        {"vertex index out of range", withTriangleIndex(5, 1, 8)},
        {"vertex index far out", withTriangleIndex(11, 2, 0xFFFF)},
        {"texture coordinate index out of range", withTriangleIndex(0, 4, 4)},
        {"negative vertex count", withWord(md2::kVertexCount, -1)},
        {"negative triangle count", withWord(md2::kTriangleCount, -3)},
        {"negative texture coordinate count", withWord(md2::kTexCoordCount, -1)},
        {"negative frame count", withWord(md2::kFrameCount, -1)},
        {"no frame", withWord(md2::kFrameCount, 0)},
        {"frames past the end", withWord(md2::kFrameCount, 3)},
        {"huge frame count", withWord(md2::kFrameCount, 0x7FFFFFFF)},
        {"huge triangle count", withWord(md2::kTriangleCount, 0x40000000)},
        {"frame size below its vertices", withWord(md2::kFrameSize, 40 + 4 * 7)},
        {"negative frame size", withWord(md2::kFrameSize, -72)},
        {"more vertices than the frames hold", withWord(md2::kVertexCount, 9)},
        {"negative triangle offset", withWord(md2::kTriangleOffset, -12)},
        {"triangles past the end", withWord(md2::kTriangleOffset, static_cast<int32_t>(good.size()) - 20)},
        {"frames offset past the end", withWord(md2::kFrameOffset, 0x7FFFFFF0)},
        {"texture coordinates past the end", withWord(md2::kTexCoordOffset, static_cast<int32_t>(good.size()))},
        {"skin width 0", withWord(md2::kSkinWidth, 0)},
        {"negative skin height", withWord(md2::kSkinHeight, -256)},
        {"one frame without vertices", buildMd2(md2WithoutVertices())},
        {"header only", good.substr(0, 68)},
        {"short header", good.substr(0, 67)},
        {"empty", ""},
    };
    CMD2MeshFileLoader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IAnimatedMesh* mesh = loader.createMesh(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(mesh, nullptr);
        if (mesh) mesh->release();
        EXPECT_FALSE(loader.getLastError().empty());
    }
    // Every truncation of a good mesh is refused.
    for (size_t n = 0; n < good.size(); ++n) {
        // Even a mesh that lacks its last byte is refused, which also means that the written file
        // carries no unused bytes at its end.
        IAnimatedMesh* mesh = loader.createMesh(good.data(), n);
        EXPECT_EQ(mesh, nullptr) << n;
        if (mesh) mesh->release();
    }
    IAnimatedMesh* mesh = loader.createMesh(good.data(), good.size());
    ASSERT_NE(mesh, nullptr);
    // The load before this one failed and left an error, so a successful load has to clear the
    // text.
    EXPECT_TRUE(loader.getLastError().empty());
    mesh->release();
}

TEST(MeshMd2Test, AMeshWithoutVerticesIsHeaderAndFrameHeaderOnly) {
    const std::string bytes = buildMd2(md2WithoutVertices());
    // 68 bytes of header and 40 of frame header, with nothing after them.
    ASSERT_EQ(bytes.size(), 108u);
    CMD2MeshFileLoader loader;
    EXPECT_EQ(loader.createMesh(bytes.data(), bytes.size()), nullptr);
    EXPECT_NE(loader.getLastError().find("no vertices"), std::string::npos) << loader.getLastError();
}

// A mesh may lack triangles as long as it has vertices. It then loads, gives null for its corner
// array and still accepts a change of state.
TEST(MeshMd2Test, MeshWithoutTrianglesIsEmptyButValid) {
    Md2Model m;
    Md2Frame f;
    f.vertices = {v(1, 2, 3)};
    m.frames = {f};
    MeshPtr mesh = load(m);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 0u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertices(), nullptr);
    EXPECT_TRUE(mesh->getFrameLoop(0, 0, 0));
}

TEST(MeshMd2Test, CornersShareAVertexPerMd2VertexAndTextureCoordinate) {
    // The box has 8 vertices and 4 texture coordinates; its 36 corners name fewer
    // distinct pairs of the two.
    Md2Model box = md2Box(2);
    MeshPtr mesh = load(box);
    ASSERT_TRUE(mesh);
    const CMD2MeshBuffer* b = mesh->getMD2Buffer();
    std::set<std::pair<int, int>> pairs;
    for (const Md2Triangle& t : box.triangles)
        for (int k = 0; k < 3; ++k) pairs.insert({t.vertex[k], t.texCoord[k]});
    // One shared vertex for each distinct pair of vertex and texture coordinate: corners at the
    // same vertex stay apart if their texture coordinates differ.
    EXPECT_EQ(b->getSharedVertexCount(), pairs.size());
    ASSERT_NE(b->getTriangleIndices(), nullptr);
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(mesh->getFrameLoop(f, f, 0));
        const float* corner = corners(*mesh);
        for (unsigned i = 0; i < 36; ++i) {
            // The index list leads from corner i to its shared vertex j. Positions are then found
            // at j * 3 and texture coordinates at j * 2.
            const unsigned j = b->getTriangleIndices()[i];
            ASSERT_LT(j, b->getSharedVertexCount());
            // The pointer is fetched inside the loop over frames, because another state may have
            // its positions in another array.
            const float* p = b->getSharedPositions() + j * 3;
            EXPECT_EQ(Vector3df(p[0], p[1], p[2]), b->getPosition(i)) << i;
            EXPECT_EQ(p[0], corner[i * 3]);
            EXPECT_EQ(p[2], corner[i * 3 + 2]);
            EXPECT_EQ(b->getSharedTexCoords()[j * 2], b->getTCoords(i).x) << i;
            EXPECT_EQ(b->getSharedTexCoords()[j * 2 + 1], b->getTCoords(i).y) << i;
        }
    }
}

TEST(MeshMd2Test, CornersWithTextureCoordinateEntriesOfTheirOwnShareByTheValue) {
    // The same box, written as exporters often write it: one texture coordinate
    // entry per corner. Corners of one vertex whose entries hold the same value
    // still share a vertex; a seam (another value at the same vertex) stays split.
    const Md2Model box = md2Box(2);
    Md2Model spread = box;
    spread.texCoords.clear();
    for (Md2Triangle& t : spread.triangles)
        for (int k = 0; k < 3; ++k) {
            // The old index still points into the box's table, so it has to be read before the
            // next line replaces it with the entry just added.
            spread.texCoords.push_back(box.texCoords[t.texCoord[k]]);
            t.texCoord[k] = static_cast<uint16_t>(spread.texCoords.size() - 1);
        }
    std::set<std::tuple<int, int, int>> drawn;
    for (const Md2Triangle& t : box.triangles)
        for (int k = 0; k < 3; ++k)
            drawn.insert({t.vertex[k], box.texCoords[t.texCoord[k]].s, box.texCoords[t.texCoord[k]].t});
    // These two checks keep the test meaningful. Fewer than 36 values means that some corners can
    // share, and more than 8 means that some vertex carries two texture coordinates and has to be
    // split.
    ASSERT_LT(drawn.size(), 36u);
    ASSERT_GT(drawn.size(), 8u) << "the box has seams";

    MeshPtr compact = load(box);
    MeshPtr mesh = load(spread);
    ASSERT_TRUE(compact && mesh);
    const CMD2MeshBuffer* b = mesh->getMD2Buffer();
    EXPECT_EQ(b->getSharedVertexCount(), drawn.size());
    ASSERT_NE(b->getTriangleIndices(), nullptr);
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(mesh->getFrameLoop(f, f, 0));
        ASSERT_TRUE(compact->getFrameLoop(f, f, 0));
        for (unsigned i = 0; i < 36; ++i) {
            const unsigned j = b->getTriangleIndices()[i];
            ASSERT_LT(j, b->getSharedVertexCount());
            const float* p = b->getSharedPositions() + j * 3;
            // Every corner draws where, and with what, the compact box's corner does.
            EXPECT_EQ(Vector3df(p[0], p[1], p[2]), compact->getMD2Buffer()->getPosition(i)) << i;
            EXPECT_EQ(b->getSharedTexCoords()[j * 2], compact->getMD2Buffer()->getTCoords(i).x) << i;
            EXPECT_EQ(b->getSharedTexCoords()[j * 2 + 1], compact->getMD2Buffer()->getTCoords(i).y) << i;
        }
    }
}

TEST(MeshMd2Test, AStateAskedForAgainIsNotWorkedOutAgain) {
    MeshPtr mesh = load(md2Box(4));
    ASSERT_TRUE(mesh);
    const CMD2MeshBuffer* b = mesh->getMD2Buffer();
    const uint64_t loaded = mesh->getStatesWorkedOut(); // frame 0, at load
    ASSERT_TRUE(mesh->getFrameLoop(2, 3, 0.25f));
    // The address identifies the stored state. Coming back to the same frames and fraction later
    // must give this same array, not a fresh one with equal contents.
    const float* quarter = b->getSharedPositions();
    ASSERT_TRUE(mesh->getFrameLoop(1, 2, 0.5f));
    EXPECT_NE(b->getSharedPositions(), quarter);
    EXPECT_EQ(corners(*mesh)[0], 7.5f); // x 5 on the way to 10
    ASSERT_TRUE(mesh->getFrameLoop(2, 3, 0.25f));
    EXPECT_EQ(b->getSharedPositions(), quarter);
    EXPECT_EQ(corners(*mesh)[0], 11.25f); // the corners follow the state shown
    EXPECT_FLOAT_EQ(mesh->getBoundingBox().maxEdge.x, 21.25f);
    // Three calls but two new states, since the last call repeats the first.
    EXPECT_EQ(mesh->getStatesWorkedOut(), loaded + 2);
    // Every still state is its frame: a = b, or a fraction of at most 0.001.
    ASSERT_TRUE(mesh->getFrameLoop(2, 2, 0.7f));
    ASSERT_TRUE(mesh->getFrameLoop(2, 3, 0.0005f));
    ASSERT_TRUE(mesh->getFrameLoop(2, 1, std::nanf("")));
    EXPECT_EQ(mesh->getStatesWorkedOut(), loaded + 3);
    EXPECT_EQ(corners(*mesh)[0], 10.0f);
}

TEST(MeshMd2Test, StatesOfEarlierFramesMakeRoomWithinABound) {
    MeshPtr mesh = load(md2Box(4));
    ASSERT_TRUE(mesh);
    const auto state = [](int i) { return 0.1f + 0.01f * static_cast<float>(i); };
    // In one frame every distinct state is kept, so each is worked out once
    // however the nodes asking for them are ordered.
    mesh->beginFrame();
    const uint64_t before = mesh->getStatesWorkedOut();
    // Going through all ten states before repeating one is the hard order for a small store: if it
    // held fewer than ten and dropped the oldest, each round would work them out again.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(mesh->getFrameLoop(0, 1, state(i)));
    EXPECT_EQ(mesh->getStatesWorkedOut(), before + 10);
    const size_t kept = mesh->getStatesKept();
    EXPECT_GE(kept, 10u);
    // The next frame's states take the places of the last frame's.
    mesh->beginFrame();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(mesh->getFrameLoop(1, 2, state(i)));
    // Ten new states were worked out but the number kept did not grow, so the places of the
    // earlier frame were used again.
    EXPECT_EQ(mesh->getStatesKept(), kept);
    EXPECT_EQ(mesh->getStatesWorkedOut(), before + 20);
    EXPECT_FLOAT_EQ(corners(*mesh)[0], 5.0f + 5.0f * state(9));
    // Without new frames the kept states stay bounded.
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(mesh->getFrameLoop(2, 3, 0.002f * static_cast<float>(i + 1)));
    EXPECT_LE(mesh->getStatesKept(), 64u);
    // Whether this state is still kept or has to be worked out again, the result must be right: 10
    // + 5 * 0.5 = 12.5.
    ASSERT_TRUE(mesh->getFrameLoop(2, 3, 0.5f));
    EXPECT_FLOAT_EQ(corners(*mesh)[0], 12.5f);
}

TEST(MeshMd2Test, TooManyCornerPairsForShortIndicesDrawEveryCorner) {
    const Md2Model m = tillora::test::unindexableTriangles();
    const int triangles = static_cast<int>(m.triangles.size());
    MeshPtr mesh = load(m);
    ASSERT_TRUE(mesh);
    const CMD2MeshBuffer* b = mesh->getMD2Buffer();
    // Without indices the shared arrays hold one entry per corner in drawing order, so users of
    // the buffer must check for null and then draw straight through.
    EXPECT_EQ(b->getTriangleIndices(), nullptr);
    EXPECT_EQ(b->getSharedVertexCount(), static_cast<unsigned>(triangles * 3));
    ASSERT_TRUE(mesh->getFrameLoop(0, 1, 0.5f));
    // The last corner is the one to test, since an index cut to 16 bits would go wrong at the high
    // end first.
    const unsigned last = triangles * 3 - 1;
    EXPECT_EQ(b->getPosition(last), Vector3df(2, 10, 0));
    EXPECT_EQ(corners(*mesh)[last * 3], 2.0f);
    EXPECT_EQ(b->getSharedPositions()[last * 3 + 1], 10.0f);
    EXPECT_EQ(b->getSharedTexCoords()[last * 2], b->getTCoords(last).x);
}

TEST(MeshMd2Test, MeshWithoutVerticesIsRefusedOrAnimatesSafely) {
    Md2Model m;
    m.frames = {Md2Frame(), Md2Frame()};
    const std::string bytes = buildMd2(m);
    CMD2MeshFileLoader loader;
    IAnimatedMesh* mesh = loader.createMesh(bytes.data(), bytes.size());
    // Either outcome is accepted for two frames without vertices: a refusal with an error text, or
    // a mesh whose calls all work on empty arrays.
    if (!mesh) {
        EXPECT_FALSE(loader.getLastError().empty());
        return;
    }
    EXPECT_TRUE(mesh->getFrameLoop(0, 1, 0.5f));
    EXPECT_TRUE(mesh->getFrameLoop(1, 1, 0.0f));
    const auto* b = static_cast<const IMD2MeshBuffer*>(mesh->getMeshBuffer(0));
    EXPECT_EQ(b->getSharedVertexCount(), 0u);
    EXPECT_EQ(b->getVertices(), nullptr);
    // Asking for a corner of an empty buffer gives the zero vector, the same answer as for a
    // corner past the end.
    EXPECT_EQ(b->getPosition(0), Vector3df(0, 0, 0));
    mesh->release();
}

} // namespace
