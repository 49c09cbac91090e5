/*
 * Turns MD2 bytes into an animated mesh with float positions, a box per frame and texture
 * coordinates per triangle corner. The file overload only gathers bytes and passes them to the
 * memory overload, which checks the header and the three data blocks before it allocates the mesh.
 * Triangles are read before frames, and vertex sharing comes last, when both are complete. A
 * failure goes through refuse, after releasing the mesh if one exists by then.
 */
#include "FzCore/scene/CMD2MeshFileLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "FzCore/base/CByteReader.h"
#include "FzCore/scene/CAnimatedMeshMD2.h"

namespace GEngine {

namespace {

constexpr uint64_t kHeaderSize = 68;
// Twelve bytes of scale, twelve of translation and sixteen of name.
constexpr uint64_t kFrameHeader = 40; // scale, translate, name

// True when count records of recordSize bytes at offset lie inside size.
bool fits(int32_t offset, int32_t count, uint64_t recordSize, uint64_t size) {
    if (offset < 0 || count < 0) return false;
    // Computed in 64 bits, since a 32-bit product could wrap and pass the test: 400,000,000
    // records of 12 bytes need 4,800,000,000. A block that ends exactly at size still fits.
    const uint64_t end = static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) * recordSize;
    return end <= size;
}

} // namespace

IAnimatedMesh* CMD2MeshFileLoader::refuse(const std::string& why) {
    m_error = "MD2 mesh refused: " + why;
    return nullptr;
}

IAnimatedMesh* CMD2MeshFileLoader::createMesh(FILE* file, int offset) {
    if (!file || offset < 0) return refuse("no file or a negative offset");
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || static_cast<uint64_t>(st.st_size) <= static_cast<uint64_t>(offset))
        return refuse("offset outside the file");
    uint64_t length = static_cast<uint64_t>(st.st_size) - static_cast<uint64_t>(offset);
    // Longer input is cut, not refused; a block reaching past the cut then fails the range checks.
    if (length > kMaxBytes) length = kMaxBytes;
    std::string bytes(static_cast<size_t>(length), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        // pread takes an explicit position, so the descriptor's own file offset stays where it
        // was.
        const ssize_t n = pread(fileno(file), &bytes[done], bytes.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // A read error or early end leaves fewer bytes than planned, and the header and range checks
    // then judge what actually arrived.
    bytes.resize(done);
    return createMesh(bytes.data(), bytes.size());
}

IAnimatedMesh* CMD2MeshFileLoader::createMesh(const void* data, size_t size) {
    m_error.clear();
    if (!data || size < kHeaderSize) return refuse("shorter than its header");
    if (size > kMaxBytes) return refuse("larger than the limit");
    CByteReader r(data, size);
    r.skip(8); // magic and version are not checked
    const int32_t skinWidth = r.i32le();
    const int32_t skinHeight = r.i32le();
    const int32_t frameSize = r.i32le();
    r.skip(4); // skins
    const int32_t vertexCount = r.i32le();
    const int32_t texCoordCount = r.i32le();
    const int32_t triangleCount = r.i32le();
    r.skip(4); // GL commands
    const int32_t frameCount = r.i32le();
    r.skip(4); // skins offset
    const int32_t texCoordOffset = r.i32le();
    const int32_t triangleOffset = r.i32le();
    const int32_t frameOffset = r.i32le();
    if (!r.ok()) return refuse("header cannot be read");

    if (skinWidth <= 0 || skinHeight <= 0) return refuse("skin size not positive");
    // Zero triangles are accepted and give an empty mesh. Zero texture coordinates pass here too,
    // but then the first triangle fails the index check.
    if (vertexCount < 0 || texCoordCount < 0 || triangleCount < 0 || frameCount < 1)
        return refuse("negative count or no frame");
    // Frames without vertices have no positions to read or blend.
    if (vertexCount == 0) return refuse("no vertices");
    // Indices are 16-bit; more vertices could never be addressed.
    if (vertexCount > 65536 || texCoordCount > 65536) return refuse("too many vertices");
    // A vertex takes four bytes, three packed coordinates and a normal index, so 100 vertices need
    // a frame of at least 440. Larger frames are allowed.
    if (frameSize < 0 || static_cast<uint64_t>(frameSize) < kFrameHeader + 4 * static_cast<uint64_t>(vertexCount))
        return refuse("frame size too small for its vertices");
    if (!fits(texCoordOffset, texCoordCount, 4, size)) return refuse("texture coordinates outside the data");
    // A triangle is six 16-bit numbers: three vertex indices, then three texture coordinate
    // indices.
    if (!fits(triangleOffset, triangleCount, 12, size)) return refuse("triangles outside the data");
    if (!fits(frameOffset, frameCount, static_cast<uint64_t>(frameSize), size)) return refuse("frames outside the data");

    CAnimatedMeshMD2* mesh = new CAnimatedMeshMD2();
    CMD2MeshBuffer* buffer = mesh->m_buffer;
    const size_t triangles = static_cast<size_t>(triangleCount);
    buffer->m_triangleCount = static_cast<unsigned>(triangleCount);
    // Six floats per triangle: an (s, t) pair for each of the three corners.
    buffer->m_texCoords.assign(triangles * 6, 0.0f);

    // Texture coordinates in skin pixels.
    std::vector<int16_t> texCoords(static_cast<size_t>(texCoordCount) * 2);
    r.seek(static_cast<uint64_t>(texCoordOffset));
    for (int16_t& v : texCoords)
        v = static_cast<int16_t>(r.u16le());

    mesh->m_triangles.resize(triangles);
    r.seek(static_cast<uint64_t>(triangleOffset));
    for (CAnimatedMeshMD2::Triangle& t : mesh->m_triangles) {
        for (uint16_t& v : t.vertex)
            v = r.u16le();
        for (uint16_t& v : t.texCoord)
            v = r.u16le();
    }
    if (!r.ok()) {
        mesh->release();
        return refuse("triangles cannot be read");
    }
    const float sw = static_cast<float>(skinWidth), sh = static_cast<float>(skinHeight);
    float* tc = buffer->m_texCoords.data();
    for (const CAnimatedMeshMD2::Triangle& t : mesh->m_triangles) {
        for (int k = 0; k < 3; ++k) {
            // Both indices are checked before use, because the loops below and the mesh later
            // address arrays with them unchecked.
            if (t.vertex[k] >= vertexCount || t.texCoord[k] >= texCoordCount) {
                mesh->release();
                return refuse("triangle index out of range");
            }
            // The half moves the coordinate to the pixel centre, and t is flipped: on a 256 by 256
            // skin, pixel (0, 0) becomes about (0.002, 0.998).
            const float s = texCoords[static_cast<size_t>(t.texCoord[k]) * 2];
            const float tt = texCoords[static_cast<size_t>(t.texCoord[k]) * 2 + 1];
            *tc++ = (s + 0.5f) / sw;
            *tc++ = 1.0f - (tt + 0.5f) / sh;
        }
    }

    const size_t vertices = static_cast<size_t>(vertexCount);
    mesh->m_frameCount = static_cast<unsigned>(frameCount);
    mesh->m_vertexCount = static_cast<unsigned>(vertexCount);
    // Four packed bytes grow to twelve here, so the positions take less than three times the input
    // size, which the frame range check has already bounded.
    mesh->m_framePositions.assign(static_cast<size_t>(frameCount) * vertices * 3, 0.0f);
    float* out = mesh->m_framePositions.data();
    for (int32_t f = 0; f < frameCount; ++f) {
        // Seeking by frameSize skips any padding that follows a frame's vertices.
        r.seek(static_cast<uint64_t>(frameOffset) + static_cast<uint64_t>(f) * static_cast<uint64_t>(frameSize));
        float scale[3], translate[3];
        for (float& s : scale)
            s = r.f32le();
        for (float& t : translate)
            t = r.f32le();
        r.skip(16); // name
        // The box starts at the origin, so it always holds it.
        CBox3d box(0, 0, 0, 0, 0, 0);
        for (size_t v = 0; v < vertices; ++v) {
            // Byte 128 with scale 0.5 and translation -32 gives 32. Separate statements keep the
            // three reads in file order, which one call's arguments would not guarantee.
            const float x = r.u8() * scale[0] + translate[0];
            const float y = r.u8() * scale[1] + translate[1];
            const float z = r.u8() * scale[2] + translate[2];
            r.skip(1); // normal index
            // The file is Z-up; the engine is Y-up.
            *out++ = x;
            *out++ = z;
            *out++ = y;
            // Takes the same swapped order as the stored positions, so box and vertices share one
            // space.
            box.addInternalPoint(x, z, y);
        }
        mesh->m_frameBoxes.push_back(box);
        // The first box is copied, not merged, so the total starts from real frame data.
        if (f == 0)
            mesh->m_allFramesBox = box;
        else
            mesh->m_allFramesBox.addInternalBox(box);
    }
    if (!r.ok()) {
        mesh->release();
        return refuse("frames cannot be read");
    }
    // Needs the finished triangles and the positions of all frames.
    mesh->shareVertices();
    mesh->getFrameLoop(0, 0, 1.0f);
    return mesh;
}

} // namespace GEngine
