/*
 * Generates the meshes, skins and model settings of the animals and the ranch and adds them to a
 * BundleWriter. addModels drives it: for each kind it builds one mesh with animalFrame, paints a
 * young and a grown skin, and describes two models that share the mesh. It then does the like for
 * the ranch and its totems and adds the two configuration files last. Skins and meshes meet only
 * through fixed rectangles, so a painter and the mesh that reads its picture have to change
 * together. Scattered details come from seeded sequences, which keeps them repeatable.
 */
#include "tools/demobundle/lib/DemoModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/MeshBuilder.h"
#include "tools/respack/lib/ModelXmlWriter.h"

namespace demobundle {

using respack::BoxSkin;
using respack::Canvas;
using respack::MeshBuilder;
using respack::SkinRect;
using respack::Transform;
using respack::Vec3f;

namespace {

constexpr float kPi = 3.14159265358979f;

// A small repeatable random sequence for scattering.
class Scatter {
public:
    // A state of 0 would stay 0 through every shift and xor, so a seed of 0 is replaced by 1.
    explicit Scatter(uint32_t seed) : m_state(seed ? seed : 1) {}
    // A xorshift step, then the low 24 bits divided by 2 to the 24th. A float holds 24 bits
    // exactly, so the result is at least 0 and always below 1.
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    // Takes one number from the sequence. An extra call in the middle of a painter shifts all that
    // is scattered after it.
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t m_state;
};

// ---- animal skins ---------------------------------------------------------------

// The skin is a 4 x 4 grid of cells; a small inset keeps filtering inside a cell.
constexpr int kSkinSize = 256;
// 64 pixels.
constexpr int kCell = kSkinSize / 4;

// Returns texture coordinates from 0 to 1, three pixels in from each edge. cell(1, 0) starts at u
// = 0.25 + 0.0117 = 0.2617 and is 0.2266 wide, 58 of the cell's 64 pixels.
SkinRect cell(int col, int row) {
    const float inset = 3.0f / kSkinSize;
    return {col * 0.25f + inset, row * 0.25f + inset, 0.25f - 2 * inset, 0.25f - 2 * inset};
}

// The order is the layout: the value modulo 4 is the column and the value divided by 4 the row.
// EAR_OUTER is 10, so it lies in column 2, row 2. Moving a name moves its cell for painter and
// mesh alike, but a seventeenth name would fall outside the grid.
enum AnimalCell {
    BODY_TOP, BODY_SIDE, BODY_END, BELLY,
    HEAD_TOP, HEAD_SIDE_RIGHT, FACE, HEAD_SIDE_LEFT,
    LEG, HOOF, EAR_OUTER, EAR_INNER,
    SNOUT_FRONT, MUZZLE, TAIL, ACCENT,
};

SkinRect animalCell(AnimalCell c) { return cell(c % 4, c / 4); }

// Fills the full 64 pixels, including the border that cell() leaves out, so filtering at the edge
// of a mapped face still finds the cell's own colour.
void cellFill(Canvas& c, AnimalCell which, uint32_t colour) {
    c.fillRect(static_cast<float>((which % 4) * kCell), static_cast<float>((which / 4) * kCell), kCell, kCell,
               colour);
}

float cellX(AnimalCell which) { return static_cast<float>((which % 4) * kCell); }
float cellY(AnimalCell which) { return static_cast<float>((which / 4) * kCell); }

// Patches or spots of the coat over one cell.
void coatMarks(Canvas& c, AnimalCell which, const AnimalLook& look, uint32_t seed, float light) {
    // Colours carry their alpha in the low byte, so an opaque patch colour is never 0, not even
    // black.
    if (!look.patch) return;
    // The seed depends on the cell and not on the age, so the marks stay where they are when the
    // animal grows up.
    Scatter s(seed);
    const float x0 = cellX(which), y0 = cellY(which);
    if (look.spots) {
        // Spot centres stop at three quarters of the cell's height, 48 of 64 pixels, which keeps
        // most of the belly fade on the sides clear.
        for (int i = 0; i < 9; ++i)
            c.fillCircle(x0 + s.range(6, kCell - 6), y0 + s.range(6, kCell * 0.75f), s.range(2.5f, 4.5f),
                         respack::shade(look.patch, light));
    } else {
        // A patch centred 8 pixels from the edge with a radius of up to 17 runs into the next
        // cells. The belly and head cells are filled after the body's marks and cover what reaches
        // them, so that order has to stay.
        for (int i = 0; i < 3; ++i)
            c.fillEllipse(x0 + s.range(8, kCell - 8), y0 + s.range(8, kCell - 8), s.range(9, 17), s.range(7, 13),
                          respack::shade(look.patch, light));
    }
}

// The coordinates are pixels of the whole skin. The highlight sits up and to the left in each eye,
// also in the mirrored ones.
void eye(Canvas& c, float x, float y, float r) {
    c.fillEllipse(x, y, r, r * 1.2f, 0x1A1416FF);
    c.fillCircle(x - r * 0.35f, y - r * 0.45f, r * 0.38f, 0xFFFFFFFF);
}

} // namespace

Canvas animalSkin(const AnimalLook& look, bool young) {
    // Only the coat, belly and legs are lightened for the young; patch, hooves, nose and accent
    // keep their colours at both ages.
    const auto tone = [young](uint32_t colour) { return young ? respack::mix(colour, 0xFFFFFFFF, 0.18f) : colour; };
    const uint32_t coat = tone(look.coat), belly = tone(look.belly), legs = tone(look.legs);
    Canvas c(kSkinSize, kSkinSize, coat);

    // Light is painted into the skin: 1.08 on top, 0.98 on the sides, 0.9 at the ends and 0.72
    // underneath. coatMarks gets the same factor as its cell so that the marks are lit like the
    // coat around them.
    cellFill(c, BODY_TOP, respack::shade(coat, 1.08f));
    coatMarks(c, BODY_TOP, look, 11, 1.08f);
    // Sides fade into the belly colour below.
    c.fillRect(cellX(BODY_SIDE), cellY(BODY_SIDE), kCell, kCell,
               Canvas::vertical(cellY(BODY_SIDE) + kCell * 0.55f, cellY(BODY_SIDE) + kCell,
                                respack::shade(coat, 0.98f), respack::shade(belly, 0.9f)));
    coatMarks(c, BODY_SIDE, look, 23, 0.98f);
    cellFill(c, BODY_END, respack::shade(coat, 0.9f));
    coatMarks(c, BODY_END, look, 37, 0.9f);
    cellFill(c, BELLY, respack::shade(belly, 0.72f));
    if (look.extra == AnimalLook::kWool) {
        // Curls all over the fleece.
        for (AnimalCell w : {BODY_TOP, BODY_SIDE, BODY_END}) {
            // Gives the three cells the seeds 3, 10 and 17, so the curls do not repeat from one to
            // the next.
            Scatter s(w * 7 + 3);
            for (int i = 0; i < 40; ++i)
                c.strokeCircle(cellX(w) + s.range(4, kCell - 4), cellY(w) + s.range(4, kCell - 4), s.range(3, 5), 1.2f,
                               respack::shade(coat, 0.82f));
        }
    }

    cellFill(c, HEAD_TOP, respack::shade(coat, 1.04f));
    const uint32_t headSide = look.extra == AnimalLook::kWool ? belly : coat;
    cellFill(c, HEAD_SIDE_RIGHT, respack::shade(headSide, 0.96f));
    cellFill(c, HEAD_SIDE_LEFT, respack::shade(headSide, 0.96f));
    // Eyes toward the front edge of each side: the right side's front is its left.
    eye(c, cellX(HEAD_SIDE_RIGHT) + kCell * 0.26f, cellY(HEAD_SIDE_RIGHT) + kCell * 0.36f, kCell * 0.09f);
    eye(c, cellX(HEAD_SIDE_LEFT) + kCell * 0.74f, cellY(HEAD_SIDE_LEFT) + kCell * 0.36f, kCell * 0.09f);
    // A woolly kind shows its belly colour pure in the face; the others mix 0.35 of it into the
    // coat, so a pale belly only lightens the face.
    const uint32_t face = look.extra == AnimalLook::kWool ? belly : respack::mix(coat, belly, 0.35f);
    cellFill(c, FACE, face);
    eye(c, cellX(FACE) + kCell * 0.28f, cellY(FACE) + kCell * 0.34f, kCell * 0.1f);
    eye(c, cellX(FACE) + kCell * 0.72f, cellY(FACE) + kCell * 0.34f, kCell * 0.1f);
    c.fillEllipse(cellX(FACE) + kCell * 0.16f, cellY(FACE) + kCell * 0.6f, kCell * 0.08f, kCell * 0.05f,
                  respack::withAlpha(0xF08090FF, 120));
    c.fillEllipse(cellX(FACE) + kCell * 0.84f, cellY(FACE) + kCell * 0.6f, kCell * 0.08f, kCell * 0.05f,
                  respack::withAlpha(0xF08090FF, 120));

    c.fillRect(cellX(LEG), cellY(LEG), kCell, kCell,
               Canvas::vertical(cellY(LEG), cellY(LEG) + kCell, respack::shade(legs, 0.95f),
                                respack::shade(legs, 0.78f)));
    cellFill(c, HOOF, look.hooves);
    cellFill(c, EAR_OUTER, respack::shade(look.extra == AnimalLook::kWool ? belly : coat, 0.92f));
    cellFill(c, EAR_INNER, respack::mix(look.nose, 0xFFFFFFFF, 0.2f));

    cellFill(c, SNOUT_FRONT, look.nose);
    c.fillEllipse(cellX(SNOUT_FRONT) + kCell * 0.33f, cellY(SNOUT_FRONT) + kCell * 0.5f, kCell * 0.08f,
                  kCell * 0.12f, respack::shade(look.nose, 0.45f));
    c.fillEllipse(cellX(SNOUT_FRONT) + kCell * 0.67f, cellY(SNOUT_FRONT) + kCell * 0.5f, kCell * 0.08f,
                  kCell * 0.12f, respack::shade(look.nose, 0.45f));
    cellFill(c, MUZZLE, respack::mix(look.nose, face, 0.55f));
    cellFill(c, TAIL, look.extra == AnimalLook::kMane ? look.accent : respack::shade(coat, 0.9f));
    c.fillRect(cellX(TAIL), cellY(TAIL) + kCell * 0.7f, kCell, kCell * 0.3f, respack::shade(look.accent, 0.95f));
    cellFill(c, ACCENT, look.accent);
    // Comes last so that the grain lies over all the cells, eyes and nostrils included.
    c.grain(young ? 5 : 9, 0.05f, 2);
    return c;
}

namespace {

// The pose of one key frame.
struct Pose {
    float swing = 0;      // leg swing, degrees
    float bob = 0;        // body raised by the stride
    float headPitch = 0;  // head turned down, degrees
    float lift = 0;       // the whole animal off the ground
    float tailWag = 0;    // degrees
};

// Each frame number belongs to the walk, the graze or the hop, tested in that order. The tables
// below hold four entries, so the graze and the hop may not have more than four frames each.
Pose poseOf(int frame) {
    Pose p;
    if (frame <= kWalkLast) {
        // Four frames make a full stride. The offset of an eighth turn keeps the legs from
        // standing straight in a key frame: frames 0 to 3 swing by about 18.4, 18.4, -18.4 and
        // -18.4 degrees.
        const float phase = 2 * kPi * static_cast<float>(frame) / 4.0f;
        p.swing = 26.0f * std::sin(phase + kPi / 4);
        p.bob = 2.5f * std::fabs(std::cos(phase + kPi / 4));
        p.tailWag = 10.0f * std::sin(phase);
    } else if (frame <= kGrazeLast) {
        static const float pitch[4] = {20, 48, 55, 30};
        p.headPitch = pitch[frame - kGrazeFirst];
        p.tailWag = (frame % 2) ? 18.0f : -18.0f;
    } else {
        // The first hop frame has neither lift nor tuck, so the animal starts from a plain stand.
        // animalFrame takes a lift above 0 as the sign to move the legs as a hop.
        static const float lift[4] = {0, 16, 22, 9};
        static const float tuck[4] = {0, 16, 22, 8};
        p.lift = lift[frame - kHopFirst];
        p.swing = tuck[frame - kHopFirst];
        p.tailWag = (frame % 2) ? 35.0f : -35.0f;
    }
    return p;
}

// The rightmost transform works first: the pivot is moved to the origin, t is applied there, and
// the result is moved back.
Transform around(const Vec3f& pivot, const Transform& t) {
    return Transform::translate(pivot.x, pivot.y, pivot.z) * t * Transform::translate(-pivot.x, -pivot.y, -pivot.z);
}

// Builds the whole animal for one key frame. MD2 frames share one triangle list, so the same
// pieces have to be added in the same order for each frame: the branches that add pieces depend on
// the look alone, and the pose may only move them.
void animalFrame(MeshBuilder& b, const AnimalLook& L, int frame) {
    const Pose pose = poseOf(frame);
    const float W = L.bodyWidth, Bh = L.bodyHeight, Lb = L.bodyLength, t = L.legThickness;
    const float H = L.legHeight + pose.bob + pose.lift;  // bottom of the body
    // The six faces go right, left, top, bottom, back, front, as headSkin below shows with its
    // named sides and the face at the -z end.
    const BoxSkin body{{animalCell(BODY_SIDE), animalCell(BODY_SIDE), animalCell(BODY_TOP), animalCell(BELLY),
                        animalCell(BODY_END), animalCell(BODY_END)}};

    // Body; the head is toward -z.
    if (L.extra == AnimalLook::kWool) {
        // The fleece is an ellipsoid reaching 3 units further than the body box would in each
        // direction.
        b.ellipsoid(Transform::translate(0, H + Bh / 2, 0), {W / 2 + 3, Bh / 2 + 3, Lb / 2 + 3}, 10, 6,
                    animalCell(BODY_SIDE));
    } else {
        b.box(Transform(), {-W / 2, H, -Lb / 2}, {W / 2, H + Bh, Lb / 2}, body);
    }

    // Legs: diagonal pairs swing together; hopping tucks the front forward and the
    // back backward.
    const float legLength = L.legHeight + pose.bob + 1;
    // legLength leaves out the lift. The hip is at H + 2, so an upright foot ends at lift + 1
    // whatever the bob: the stride stretches the legs, while the hop takes the feet off the
    // ground.
    const BoxSkin legSkin = BoxSkin::sides(animalCell(LEG), animalCell(LEG), animalCell(HOOF));
    const BoxSkin hoofSkin = BoxSkin::all(animalCell(HOOF));
    // The hoof is 22 percent of the leg but at most 7 units. A cow's leg of 39 would give 8.6 and
    // gets 7; a rabbit's of 13 gets 2.9.
    const float hoof = std::min(7.0f, legLength * 0.22f);
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2, right = (i % 2) == 0;
        // The outer face of the leg ends one unit inside the flank, so the two never share a
        // plane. For the cow x is 25 - 7 - 1 = 17.
        const float x = (right ? 1 : -1) * (W / 2 - t / 2 - 1);
        const float z = (front ? -1 : 1) * (Lb / 2 - t / 2 - 3);
        // The legs run front right, front left, back right, back left. front == right holds for
        // the first and the last, which makes them one diagonal pair.
        float angle = (front == right) ? pose.swing : -pose.swing;
        if (pose.lift > 0) angle = front ? pose.swing : -pose.swing;
        // The leg turns about a point 2 units inside the body, so its upper end stays hidden when
        // it swings.
        const Transform at = Transform::translate(x, H + 2, z) * Transform::rotateX(angle);
        b.box(at, {-t / 2, -legLength + hoof, -t / 2}, {t / 2, 0, t / 2}, legSkin);
        b.box(at, {-t / 2 - 0.5f, -legLength, -t / 2 - 0.5f}, {t / 2 + 0.5f, -legLength + hoof, t / 2 + 0.5f},
              hoofSkin);
    }

    // Neck and head turn down together about the top of the chest.
    const float hs = L.headSize, hw = hs * 0.42f;
    // The pivot lies three quarters up the body and 6 units behind its front face. The head's
    // parts all take headTurn, so they nod as one.
    const Vec3f neck{0, H + Bh * 0.75f, -Lb / 2 + 6};
    // The head points toward -z, where a negative turn about x lowers it; hence the sign.
    const Transform headTurn = around(neck, Transform::rotateX(-pose.headPitch));
    // Measured down from the top of the head, which lies headRaise above the back. For the cow at
    // H = 38 the top is 102 and the bottom 68.
    const float headBottom = H + Bh + L.headRaise - hs;
    const float headBack = -Lb / 2 + hs * 0.15f, headFront = headBack - hs;
    // The neck starts inside the chest and ends inside the head, which keeps both joints covered
    // while the head turns.
    b.box(headTurn, {-hw * 0.8f, neck.y - 6, headBack - 8}, {hw * 0.8f, headBottom + hs * 0.6f, neck.z},
          BoxSkin::sides(animalCell(BODY_TOP), animalCell(BODY_SIDE), animalCell(BELLY)));
    const BoxSkin headSkin{{animalCell(HEAD_SIDE_RIGHT), animalCell(HEAD_SIDE_LEFT), animalCell(HEAD_TOP),
                            animalCell(BELLY), animalCell(BODY_END), animalCell(FACE)}};
    b.box(headTurn, {-hw, headBottom, headFront}, {hw, headBottom + hs, headBack}, headSkin);
    const BoxSkin snoutSkin{{animalCell(MUZZLE), animalCell(MUZZLE), animalCell(MUZZLE), animalCell(MUZZLE),
                             animalCell(MUZZLE), animalCell(SNOUT_FRONT)}};
    // Snouts longer than 8 reach half way up the head, shorter ones 0.42 of it. The cow's 12 gives
    // 68 + 17 = 85 at H = 38.
    const float snoutTop = headBottom + hs * (L.snoutLength > 8 ? 0.5f : 0.42f);
    // Starts one unit inside the head so that no gap shows at the join.
    b.box(headTurn, {-hw * 0.72f, headBottom + 1, headFront - L.snoutLength}, {hw * 0.72f, snoutTop, headFront + 1},
          snoutSkin);

    // Ears.
    const float top = headBottom + hs;
    const BoxSkin earSkin{{animalCell(EAR_OUTER), animalCell(EAR_OUTER), animalCell(EAR_OUTER), animalCell(EAR_OUTER),
                           animalCell(EAR_OUTER), animalCell(EAR_INNER)}};
    for (int side = -1; side <= 1; side += 2) {
        const float ex = side * hw * 0.65f, ez = headBack - hs * 0.3f;
        Transform ear;
        Vec3f lo, hi;
        switch (L.ears) {
        case AnimalLook::kLong:
            // The ears give back a fifth of the head's turn: at the deepest graze of 55 degrees
            // their own tilt falls from 12 to 1.
            ear = Transform::translate(ex, top - 2, ez) * Transform::rotateZ(-side * 8.0f) *
                  Transform::rotateX(12.0f - pose.headPitch * 0.2f);
            lo = {-3.5f, 0, -5};
            hi = {3.5f, hs * 1.25f, 5};
            break;
        case AnimalLook::kFloppy:
            ear = Transform::translate(ex + side * 2, top - 3, ez) * Transform::rotateZ(side * 115.0f);
            lo = {-2.5f, 0, -6};
            hi = {2.5f, hs * 0.55f, 6};
            break;
        // kRound has no shape of its own and gets the pointed ear.
        case AnimalLook::kRound:
        case AnimalLook::kPointed:
            ear = Transform::translate(ex, top - 2, ez) * Transform::rotateZ(-side * 28.0f);
            lo = {-3.5f, 0, -2.5f};
            hi = {3.5f, hs * 0.42f, 2.5f};
            break;
        }
        // The ear is placed for a level head first and then turned with it. The other order would
        // turn it about the wrong point.
        b.box(headTurn * ear, lo, hi, earSkin);
    }

    // What makes the kind: horns, antlers, a mane.
    const SkinRect accent = animalCell(ACCENT);
    switch (L.extra) {
    // The horns taper from 3.2 to 0.6 and start one unit below the top of the head, so their feet
    // stay covered when they lean out.
    case AnimalLook::kHorns:
        for (int side = -1; side <= 1; side += 2)
            b.cylinder(headTurn * Transform::translate(side * hw * 0.5f, top - 1, headBack - hs * 0.55f) *
                           Transform::rotateZ(-side * 35.0f),
                       3.2f, 0.6f, 13, 5, accent, accent, false);
        break;
    case AnimalLook::kAntlers:
        for (int side = -1; side <= 1; side += 2) {
            // The two tines are placed in the frame of the main beam, at 13 and 20 of its 26
            // units, so they follow its lean and the nod of the head.
            const Transform base = headTurn * Transform::translate(side * hw * 0.45f, top - 1, headBack - hs * 0.5f) *
                                   Transform::rotateZ(-side * 22.0f) * Transform::rotateX(18.0f);
            b.cylinder(base, 2.4f, 1.4f, 26, 5, accent, accent, false);
            b.cylinder(base * Transform::translate(0, 13, 0) * Transform::rotateX(-50.0f), 1.6f, 0.8f, 12, 4, accent,
                       accent, false);
            b.cylinder(base * Transform::translate(0, 20, 0) * Transform::rotateZ(-side * 40.0f), 1.4f, 0.6f, 10, 4,
                       accent, accent, false);
        }
        break;
    case AnimalLook::kMane:
        // The mane is two boxes, one down the neck and one over the head. Both use headTurn, as
        // the neck does, so the hair stays on it while grazing.
        b.box(headTurn, {-3.5f, headBottom + hs * 0.5f, headBack - 2}, {3.5f, top + 5, neck.z + 2},
              BoxSkin::all(accent));
        b.box(headTurn, {-3, top - 2, headFront + hs * 0.3f}, {3, top + 4, headBack}, BoxSkin::all(accent));
        break;
    case AnimalLook::kWool:
        b.ellipsoid(headTurn * Transform::translate(0, top, headBack - hs * 0.5f), {hw * 0.9f, 6, hs * 0.38f}, 6, 3,
                    animalCell(BODY_TOP));
        break;
    // Neither adds anything to the head; the curly tail is built with the tails below.
    case AnimalLook::kNone:
    case AnimalLook::kCurlyTail:
        break;
    }

    // Tail from the top of the rump.
    const Vec3f rump{0, H + Bh * 0.85f, Lb / 2 - 1};
    const BoxSkin tailSkin = BoxSkin::all(animalCell(TAIL));
    if (L.extra == AnimalLook::kCurlyTail) {
        Transform curl = Transform::translate(rump.x, rump.y, rump.z) * Transform::rotateY(pose.tailWag);
        for (int i = 0; i < 3; ++i) {
            b.box(curl, {-1.8f, -1.8f, 0}, {1.8f, 1.8f, 6}, tailSkin);
            // Each piece is 6 long and the next starts after 5, so they overlap by one unit. Every
            // step bends a further 80 degrees, which leaves the third piece turned by 160.
            curl = curl * Transform::translate(0, 0, 5) * Transform::rotateX(-80.0f);
        }
    } else {
        const float thick = L.extra == AnimalLook::kMane ? 5.0f : 3.0f;
        // The box points up before it is turned, so 150 degrees lets a long tail hang close to the
        // rump and 120 holds a short one further out. A length of exactly 25 counts as short. The
        // wag turns the tail after that tilt.
        b.box(Transform::translate(rump.x, rump.y, rump.z) * Transform::rotateY(pose.tailWag) *
                  Transform::rotateX(L.tailLength > 25 ? 150.0f : 120.0f),
              {-thick / 2, 0, -thick / 2}, {thick / 2, L.tailLength, thick / 2}, tailSkin);
    }
}

} // namespace

// No error text is passed on from here; addMesh reports a model that comes back without frames.
respack::Md2Model animalMesh(const AnimalLook& look) {
    respack::Md2Model model;
    respack::buildMd2(kAnimalFrames, [&look](MeshBuilder& b, int frame) { animalFrame(b, look, frame); }, model);
    return model;
}

// The top of the head plus room for the ears: 8 units, or a whole head size for long ones. The
// rabbit comes to 12 + 36 + 6 + 28 = 82. The pose is left out, so a hop goes higher.
float animalHeight(const AnimalLook& look) {
    return look.legHeight + look.bodyHeight + look.headRaise + (look.ears == AnimalLook::kLong ? look.headSize : 8);
}

namespace {

// ---- the ranch --------------------------------------------------------------

// The yard: the ground within this radius is one picture; further out the
// ground is tiled grass rising into hills.
constexpr float kYardRadius = 900.0f;
// 640 pixels over 1800 units, about 0.36 pixels a unit.
constexpr int kYardSize = 640;
constexpr float kFenceRadius = 800.0f;
// Smaller than the outer ground's 5600, so the ground runs through the foot of the panorama and
// leaves no gap there.
constexpr float kBackdropRadius = 5200.0f;
constexpr float kBackdropTop = 1750.0f;
// Plain grass corners of the yard picture, tiled over the outer ground.
const SkinRect kNearGrass{0.015f, 0.015f, 0.15f, 0.15f};
// Lies inside the hazier corner that groundSkin paints from 0.82 on; the margin keeps filtering
// out of the grass around it.
const SkinRect kFarGrass{0.835f, 0.835f, 0.15f, 0.15f};

// Pixels of the yard picture per pixel of the 1024-wide picture it was drawn for.
constexpr float kYardScale = kYardSize / 1024.0f;

uint32_t grassColour(float x, float y) {
    // Goes back to pixels of the 1024-wide picture, so the waves keep their size on the ground
    // when kYardSize changes.
    x /= kYardScale;
    y /= kYardScale;
    // n stays between -1.5 and 1.5, so the share of the second green is between 0.05 and 0.95 and
    // never leaves the range of the mix.
    const float n = std::sin(x * 0.031f) * std::cos(y * 0.027f) + 0.5f * std::sin((x + y) * 0.011f);
    return respack::mix(0x6FAE44FF, 0x86C152FF, 0.5f + 0.3f * n);
}

// Pixel of the yard picture for a ground point.
float yardPixel(float world) { return (world + kYardRadius) / (2 * kYardRadius) * kYardSize; }

// Paints in layers, each over the last: grass, worn ring, bare patches, hazy corner, grain, then
// blades and flowers. The corner has to come before the grain so that it is textured like the
// rest.
Canvas groundSkin() {
    Canvas c(kYardSize, kYardSize);
    c.fillRect(0, 0, kYardSize, kYardSize, [](float x, float y) { return grassColour(x, y); });
    const float cx = kYardSize / 2.0f, scale = kYardSize / (2 * kYardRadius);
    // The worn ring the animals walk on, a bare patch under the totem and the crib.
    c.fillRect(0, 0, kYardSize, kYardSize, [&](float x, float y) {
        const float r = std::hypot(x - cx, y - cx) / scale;
        float worn = 0;
        // The sine is 0 at 250 and at 600 units, so the ring has no visible edge. It peaks at 425
        // with 0.55, an alpha of 82.
        if (r > 250 && r < 600) worn = 0.55f * std::sin((r - 250) / 350 * kPi);
        return respack::withAlpha(0xC8C070FF, static_cast<int>(worn * 150));
    });
    c.fillCircle(cx, cx, 110 * scale, 0xB89A64FF);
    c.fillCircle(cx, cx, 96 * scale, 0xA88A58FF);
    // Uses the same kCribX and kCribZ as cribMesh, so the bare patch stays under the crib when it
    // is moved.
    c.fillEllipse(yardPixel(kCribX), yardPixel(kCribZ), 120 * scale, 90 * scale, respack::withAlpha(0xA88E5AFF, 200));
    // The corners stay plain for the tiles; the far one a hazier green.
    c.fillRect(0.82f * kYardSize, 0.82f * kYardSize, 0.18f * kYardSize, 0.18f * kYardSize,
               [](float x, float y) { return respack::mix(grassColour(x, y), 0x7FA070FF, 0.35f); });
    c.grain(17, 0.07f, 2);
    // Blades and flowers only inside the yard's circle.
    Scatter s(99);
    // The count follows the picture's area to keep the density: 5200 * 0.625 * 0.625 gives 2031
    // blades tried. Those outside the circle are dropped, not drawn again elsewhere.
    for (int i = 0; i < static_cast<int>(5200 * kYardScale * kYardScale); ++i) {
        const float x = s.range(0, kYardSize), y = s.range(0, kYardSize);
        if (std::hypot(x - cx, y - cx) > kYardSize / 2.0f - 8) continue;
        const float len = s.range(3, 7) * kYardScale;
        c.line(x, y, x + s.range(-2, 2) * kYardScale, y - len, 1.0f, s.next() < 0.5f ? 0x4E8C30FF : 0x9ED060FF);
    }
    static const uint32_t petals[] = {0xFFFFFFFF, 0xFFE050FF, 0xFF90B0FF, 0xB0A0FFFF};
    for (int i = 0; i < 260; ++i) {
        const float x = s.range(0, kYardSize), y = s.range(0, kYardSize);
        const float r = std::hypot(x - cx, y - cx) / scale;
        // Flowers keep clear of the walking ring with a margin, 240 to 620 against 250 to 600, of
        // the bare centre, and of the yard's edge.
        if (r > kYardRadius - 20 || (r > 240 && r < 620) || r < 130) continue;
        const uint32_t petal = petals[i % 4];
        const float petalAt = 2.6f * kYardScale;
        for (int k = 0; k < 5; ++k)
            c.fillCircle(x + petalAt * std::cos(k * 2 * kPi / 5), y + petalAt * std::sin(k * 2 * kPi / 5), 2.0f * kYardScale, petal);
        c.fillCircle(x, y, 1.6f * kYardScale, 0xF0A020FF);
    }
    return c;
}

// Flat out to 1400 units, so the yard, the fence and the first outer ring lie level. Trees take
// their height from here too and so follow any change to the hills.
float hillHeight(float x, float z) {
    const float r = std::hypot(x, z);
    if (r <= kYardRadius + 500) return 0;
    const float a = std::atan2(z, x);
    // Whole numbers of waves around the circle, 5 and 11, make the height agree where atan2 jumps
    // from pi to -pi.
    const float rolling = 60 * std::sin(a * 5 + 1.3f) + 40 * std::sin(a * 11 + 0.4f);
    // Both terms are 0 at 1400, so the hills begin without a step. The slope adds 7 units in every
    // 100, and the rolling part reaches full strength at 2900.
    return std::max(0.0f, (r - kYardRadius - 500) * 0.07f + rolling * std::min(1.0f, (r - 1400) / 1500));
}

void groundMesh(MeshBuilder& b) {
    const int segments = 48;
    // The yard: rings mapped straight onto its picture.
    const std::vector<float> inner = {0, 150, 300, 450, 600, 750, kYardRadius};
    // Starts at the radius where the inner rings end, with the same 48 segments in its first ring,
    // so the two grounds meet without a gap.
    const std::vector<float> outer = {kYardRadius, 1300, 1800, 2500, 3300, 4300, 5600};
    auto uvOf = [](float x, float z) { return std::make_pair((x + kYardRadius) / (2 * kYardRadius),
                                                             (z + kYardRadius) / (2 * kYardRadius)); };
    for (size_t ring = 0; ring + 1 < inner.size(); ++ring)
        for (int i = 0; i < segments; ++i) {
            // In the innermost ring r0 is 0, so p[0] and p[3] fall together at the centre and the
            // quad is really one triangle.
            Vec3f p[4];
            int v[4], t[4];
            const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            const float r0 = inner[ring], r1 = inner[ring + 1];
            p[0] = {r0 * std::cos(a0), 0, r0 * std::sin(a0)};
            p[1] = {r1 * std::cos(a0), 0, r1 * std::sin(a0)};
            p[2] = {r1 * std::cos(a1), 0, r1 * std::sin(a1)};
            p[3] = {r0 * std::cos(a1), 0, r0 * std::sin(a1)};
            for (int k = 0; k < 4; ++k) {
                v[k] = b.vertex(p[k]);
                const auto uv = uvOf(p[k].x, p[k].z);
                t[k] = b.texCoord(uv.first, uv.second);
            }
            // Wound to face up.
            b.quad(v[0], v[3], v[2], v[1], t[0], t[3], t[2], t[1]);
        }
    // Outside: tiles of plain grass, every other one mirrored so the seams match.
    for (size_t ring = 0; ring + 1 < outer.size(); ++ring) {
        // Ring 3 starts at 2500 units; from there on the tiles use the hazier grass.
        const SkinRect& g = ring >= 3 ? kFarGrass : kNearGrass;
        // Far rings are split across so their tiles stay about square.
        const int split = std::min(static_cast<int>(ring) + 1, 3);
        for (int i = 0; i < segments; ++i)
            for (int s = 0; s < split; ++s) {
                const float a0 = 2 * kPi * (i + static_cast<float>(s) / split) / segments;
                const float a1 = 2 * kPi * (i + static_cast<float>(s + 1) / split) / segments;
                const float r0 = outer[ring], r1 = outer[ring + 1];
                const Vec3f p[4] = {{r0 * std::cos(a0), 0, r0 * std::sin(a0)},
                                    {r1 * std::cos(a0), 0, r1 * std::sin(a0)},
                                    {r1 * std::cos(a1), 0, r1 * std::sin(a1)},
                                    {r0 * std::cos(a1), 0, r0 * std::sin(a1)}};
                int v[4];
                for (int k = 0; k < 4; ++k) {
                    Vec3f q = p[k];
                    // The height depends on x and z alone, so tiles that share a corner get the
                    // same height there.
                    q.y = hillHeight(q.x, q.z);
                    v[k] = b.vertex(q);
                }
                // Tile 0 runs through the grass one way and tile 1 back, so their shared edge has
                // the same u. Each ring has 48, 96 or 144 tiles, an even number, so the last one
                // also matches the first.
                const bool flipU = ((i * split + s) % 2) != 0, flipV = (ring % 2) != 0;
                const float u0 = flipU ? g.u + g.w : g.u, u1 = flipU ? g.u : g.u + g.w;
                const float v0 = flipV ? g.v + g.h : g.v, v1 = flipV ? g.v : g.v + g.h;
                const int t0 = b.texCoord(u0, v0), t1 = b.texCoord(u0, v1), t2 = b.texCoord(u1, v1),
                          t3 = b.texCoord(u1, v0);
                b.quad(v[0], v[3], v[2], v[1], t0, t3, t2, t1);
            }
    }
}

// The sky and the far hills all around, one panorama.
Canvas backdropSkin() {
    const int w = 1024, h = 256;
    Canvas c(w, h);
    // The row that stands for a height of 330 units. The band runs from -60 to 1750, so this is
    // 256 * 1420 / 1810, about row 201. The ridges are placed from it.
    const float horizon = h * (kBackdropTop - 330) / (kBackdropTop + 60);
    c.fillRect(0, 0, w, h, Canvas::vertical(0, horizon, 0x5C9EE4FF, 0xCFE6F7FF));
    Scatter s(7);
    for (int i = 0; i < 14; ++i) {
        const float x = s.range(0, w), y = s.range(h * 0.12f, horizon * 0.72f), size = s.range(16, 34);
        for (int k = 0; k < 6; ++k)
            c.fillEllipse(x + (k - 2.5f) * size * 0.55f, y + s.range(-size * 0.25f, size * 0.2f), size * 0.8f,
                          size * 0.5f, respack::withAlpha(0xFFFFFFFF, 200));
        // A wide flat ellipse gives the puffs a common underside. The clouds come before the
        // ridges, which cover the lower ones.
        c.fillEllipse(x, y + size * 0.3f, size * 1.8f, size * 0.28f, respack::withAlpha(0xE8F0F8FF, 180));
    }
    // Three ridges, far to near; the panorama wraps, so every ridge is periodic.
    struct Ridge {
        float base, amplitude;
        int waves;
        uint32_t colour;
    };
    const Ridge ridges[] = {{horizon - 64, 46, 5, 0x8FAFC8FF}, {horizon - 26, 30, 9, 0x6E9A78FF},
                            {horizon + 14, 18, 14, 0x5E8F48FF}};
    for (const Ridge& r : ridges) {
        std::vector<std::pair<float, float>> poly;
        // x runs up to and including w, which is a multiple of 4, so the outline reaches the right
        // edge exactly.
        for (int x = 0; x <= w; x += 4) {
            const float a = 2 * kPi * x / w;
            poly.emplace_back(static_cast<float>(x), r.base - r.amplitude * (0.6f * std::sin(a * r.waves + r.base) +
                                                                             0.4f * std::sin(a * r.waves * 2.3f)));
        }
        // The two bottom corners close the outline, so each ridge fills all below it and hides the
        // foot of the one behind.
        poly.emplace_back(static_cast<float>(w), static_cast<float>(h));
        poly.emplace_back(0.0f, static_cast<float>(h));
        c.fillPolygon(poly, r.colour);
    }
    // A tree line on the nearest ridge.
    for (int x = 0; x < w; x += 7) {
        const float a = 2 * kPi * x / w;
        const Ridge& r = ridges[2];
        // The same curve as the outline of the nearest ridge above; the trees leave the ridge if
        // only one of the two is changed.
        const float y = r.base - r.amplitude * (0.6f * std::sin(a * r.waves + r.base) + 0.4f * std::sin(a * r.waves * 2.3f));
        c.fillEllipse(x + s.range(-2, 2), y + 2, s.range(4, 7), s.range(6, 11), respack::shade(0x4A7A38FF, s.range(0.8f, 1.1f)));
    }
    // Ends in the first green of grassColour, so the foot of the panorama goes with the ground in
    // front of it.
    c.fillRect(0, horizon + 20, w, h - horizon, Canvas::vertical(horizon + 20, h, 0x5E8F48FF, 0x6FAE44FF));
    c.grain(3, 0.03f, 2);
    return c;
}

void backdropMesh(MeshBuilder& b) {
    std::vector<Vec3f> lower, upper;
    for (int i = 0; i < 40; ++i) {
        const float a = 2 * kPi * i / 40;
        // The lower edge lies 60 units under the ground's zero level. The 60 is also part of the
        // horizon sum in backdropSkin.
        lower.push_back({kBackdropRadius * std::cos(a), -60, kBackdropRadius * std::sin(a)});
        upper.push_back({kBackdropRadius * std::cos(a), kBackdropTop, kBackdropRadius * std::sin(a)});
    }
    // Seen from inside only.
    const int first = b.triangleCount();
    b.band(lower, upper, {0, 0, 1, 1});
    // Turns the triangles added since first. The model is drawn without back faces and the camera
    // stands inside the ring, so the band would not be seen otherwise.
    b.turnInside(first);
}

// Wood: planks for posts, rails and the crib; cells of a 128 x 128 picture.
Canvas woodSkin(uint32_t base) {
    Canvas c(128, 128, base);
    for (int i = 0; i < 4; ++i) {
        const float x = i * 32.0f;
        c.fillRect(x, 0, 32, 128, respack::shade(base, 0.9f + 0.06f * (i % 2)));
        c.fillRect(x, 0, 2, 128, respack::shade(base, 0.65f));
        // Seeds 40 to 43, one for each plank, so no two have the same grain.
        Scatter s(static_cast<uint32_t>(i + 40));
        for (int k = 0; k < 10; ++k) {
            const float gx = x + s.range(5, 29);
            c.line(gx, s.range(0, 60), gx + s.range(-2, 2), s.range(60, 128), 1.0f, respack::shade(base, 0.78f));
        }
        c.fillEllipse(x + s.range(10, 22), s.range(20, 100), 3, 5, respack::shade(base, 0.6f));
    }
    // The bottom rows: hay, for the crib's filling.
    c.fillRect(0, 96, 128, 32, 0xD8B850FF);
    Scatter s(5);
    for (int k = 0; k < 90; ++k) {
        const float x = s.range(0, 128), y = s.range(98, 126);
        c.line(x, y, x + s.range(-6, 6), y + s.range(-3, 3), 1.0f, s.next() < 0.5f ? 0xB89030FF : 0xF0D878FF);
    }
    c.grain(8, 0.05f);
    return c;
}
// Starts at pixel 2.6, just past the 2 dark pixels of the plank's seam, and ends at 0.72 of the
// height. The hay begins at 96 / 128 = 0.75, and kHay starts at 0.77, clear of the wood.
const SkinRect kPlank{0.02f, 0.02f, 0.22f, 0.7f};
const SkinRect kPlank2{0.27f, 0.02f, 0.22f, 0.7f};
const SkinRect kPlankEnd{0.52f, 0.3f, 0.2f, 0.2f};
const SkinRect kHay{0.02f, 0.77f, 0.96f, 0.2f};

// Places each post and then the two rails toward the next. The last post's rails lead back to the
// first, as the angles run on past the full circle.
void fenceMesh(MeshBuilder& b) {
    const int posts = 44;
    const int gate = 29;  // no rails into the gap toward the barn
    const BoxSkin post = BoxSkin::sides(kPlankEnd, kPlank, kPlankEnd);
    const BoxSkin rail = BoxSkin::sides(kPlank2, kPlank2, kPlank2);
    for (int i = 0; i < posts; ++i) {
        const float a = 2 * kPi * i / posts;
        // Turned by minus its angle, the post's x axis points away from the centre, and its z axis
        // runs along the fence.
        const Transform at = Transform::translate(kFenceRadius * std::cos(a), 0, kFenceRadius * std::sin(a)) *
                             Transform::rotateY(-a * 180 / kPi);
        b.box(at, {-7, 0, -7}, {7, 78, 7}, post);
        b.box(at, {-8, 78, -8}, {8, 84, 8}, BoxSkin::all(kPlankEnd));
        // Leaves out two spans, after post 29 and after post 30. The posts are already placed by
        // now, so post 30 stands alone in the gap.
        if (i == gate || i == gate + 1) continue;
        // Half the straight distance between two posts, 800 * sin(180 / 44 degrees) or about 57,
        // plus 2 so that the rail ends lie inside the posts.
        const float half = kFenceRadius * std::sin(kPi / posts) + 2;
        // The middle of a straight rail lies a little inside the circle, at 800 * cos(180 / 44
        // degrees), about 798.
        const Transform mid = Transform::translate(kFenceRadius * std::cos(a + kPi / posts) * std::cos(kPi / posts), 0,
                                                   kFenceRadius * std::sin(a + kPi / posts) * std::cos(kPi / posts)) *
                              Transform::rotateY(-(a + kPi / posts) * 180 / kPi);
        b.box(mid, {-3, 24, -half}, {3, 34, half}, rail);
        b.box(mid, {-3, 54, -half}, {3, 64, half}, rail);
    }
}

Canvas treeSkin() {
    Canvas c(128, 128, 0x3E7A34FF);
    // Left quarter: bark; the rest: leaves.
    c.fillRect(0, 0, 32, 128, 0x7A5234FF);
    for (int i = 0; i < 8; ++i) c.line(4.0f * i + 2, 0, 4.0f * i + 3, 128, 1.2f, 0x5A3A24FF);
    Scatter s(31);
    for (int i = 0; i < 160; ++i)
        c.fillEllipse(s.range(36, 128), s.range(0, 128), s.range(4, 9), s.range(3, 6),
                      respack::shade(s.next() < 0.5f ? 0x4F9A3CFF : 0x2F6A2CFF, s.range(0.85f, 1.15f)));
    c.grain(12, 0.06f);
    return c;
}
// Ends at pixel 28 and kLeaves starts at 38, so neither reads across the border between bark and
// leaves at 32.
const SkinRect kBark{0.02f, 0.02f, 0.2f, 0.96f};
const SkinRect kLeaves{0.3f, 0.02f, 0.68f, 0.96f};

// One sequence places every tree, so a change to the numbers drawn for one moves all the later
// ones.
void treesMesh(MeshBuilder& b) {
    Scatter s(2024);
    for (int i = 0; i < 26; ++i) {
        // Around the ranch, but never between the home view and the yard.
        float a = s.range(0, 2 * kPi);
        // Angles within about 57 degrees of +x are turned on by 108 degrees: 30 becomes 138.
        if (std::cos(a) > 0.55f) a += kPi * 0.6f;
        const float r = s.range(1350, 2900);
        // Sunk by 4 units so that the trunk does not hover on the downhill side of a slope.
        const float x = r * std::cos(a), z = r * std::sin(a), y = hillHeight(x, z) - 4;
        const float size = s.range(0.8f, 1.4f);
        const Transform at = Transform::translate(x, y, z) * Transform::rotateY(s.range(0, 360)) *
                             Transform::scale(size, size, size);
        b.cylinder(at, 14, 10, 70, 6, kBark, kBark, false);
        // Trees 0, 3, 6 and so on get a round crown; the others are three cones.
        if (i % 3 == 0) {
            b.ellipsoid(at * Transform::translate(0, 140, 0), {78, 90, 78}, 8, 5, kLeaves);
        } else {
            b.cylinder(at * Transform::translate(0, 50, 0), 80, 0, 110, 8, kLeaves, kLeaves, true);
            // Each cone starts below the tip of the one before, at 110 under a tip of 160 and at
            // 165 under one of 210, so the trunk never shows between them.
            b.cylinder(at * Transform::translate(0, 110, 0), 62, 0, 100, 8, kLeaves, kLeaves, false);
            b.cylinder(at * Transform::translate(0, 165, 0), 42, 0, 80, 8, kLeaves, kLeaves, false);
        }
    }
}

// A red barn with white trim and a grey roof.
Canvas barnSkin() {
    // The picture has three areas that barnMesh reads: wall boards and the front in the upper
    // half, roof rows in the lower. The white trim comes after the door and runs across its foot.
    Canvas c(256, 256, 0xB5352CFF);
    // Top left: wall boards; top right: the front with its door; bottom: roof.
    for (int i = 0; i < 8; ++i) c.fillRect(i * 16.0f, 0, 2, 128, 0x8A2620FF);
    c.fillRect(128, 0, 128, 128, 0xB5352CFF);
    for (int i = 0; i < 8; ++i) c.fillRect(128 + i * 16.0f, 0, 2, 128, 0x8A2620FF);
    c.fillRect(160, 40, 64, 88, 0xF4F0E8FF);
    c.fillRect(166, 46, 52, 82, 0x7A2A22FF);
    c.line(166, 46, 218, 128, 5, 0xF4F0E8FF);
    c.line(218, 46, 166, 128, 5, 0xF4F0E8FF);
    c.fillRect(176, 10, 32, 22, 0xF4F0E8FF);
    c.fillRect(180, 14, 24, 14, 0x403028FF);
    for (float y = 128; y < 256; y += 12) {
        c.fillRect(0, y, 256, 12, 0x6A6E78FF);
        c.fillRect(0, y + 10, 256, 2, 0x4A4E58FF);
    }
    c.fillRect(0, 0, 256, 4, 0xF4F0E8FF);
    c.fillRect(0, 124, 256, 4, 0xF4F0E8FF);
    c.grain(21, 0.05f);
    return c;
}

void barnMesh(MeshBuilder& b) {
    const SkinRect wall{0.01f, 0.02f, 0.48f, 0.47f}, front{0.51f, 0.02f, 0.48f, 0.47f}, roof{0.01f, 0.52f, 0.98f, 0.46f};
    // w and d are half sizes: the barn is 300 long, 220 deep and 170 high to the walls, with the
    // ridge at 260.
    const float w = 150, d = 110, h = 170, ridge = 260;
    const Transform at = Transform::translate(-1450, 0, 650) * Transform::rotateY(35);
    // The first two faces are the ends along x, so both gable ends show the door.
    b.box(at, {-w, 0, -d}, {w, h, d}, BoxSkin{{front, front, wall, wall, wall, wall}});
    // Gables and the two roof slopes, along x.
    for (int side = -1; side <= 1; side += 2) {
        const int a = b.vertex(at.apply({side * w, h, -d})), c = b.vertex(at.apply({side * w, h, d}));
        const int top = b.vertex(at.apply({side * w, ridge, 0}));
        // The gable takes the top 30 percent of the front's picture, with its point at the upper
        // middle.
        const int ta = b.texCoord(front.u, front.v + front.h * 0.3f);
        const int tc = b.texCoord(front.u + front.w, front.v + front.h * 0.3f);
        const int tt = b.texCoord(front.u + front.w / 2, front.v);
        // Each gable faces out of its own end.
        if (side < 0)
            b.triangle(a, c, top, ta, tc, tt);
        else
            b.triangle(a, top, c, ta, tt, tc);
    }
    for (int side = -1; side <= 1; side += 2) {
        // The roof reaches 12 units past the gables and 16 past the long walls. It falls from 264
        // to 160 over 126 units, so above the wall at 110 it is still about 173 high and clears
        // the wall's 170.
        const int p0 = b.vertex(at.apply({-w - 12, h - 10, side * (d + 16)})), p1 = b.vertex(at.apply({w + 12, h - 10, side * (d + 16)}));
        const int p2 = b.vertex(at.apply({w + 12, ridge + 4, 0})), p3 = b.vertex(at.apply({-w - 12, ridge + 4, 0}));
        const int t0 = b.texCoord(roof.u, roof.v + roof.h), t1 = b.texCoord(roof.u + roof.w, roof.v + roof.h);
        const int t2 = b.texCoord(roof.u + roof.w, roof.v), t3 = b.texCoord(roof.u, roof.v);
        // Each slope faces up and out of its own side; the eaves show their
        // underside from low down, so the sheet has one.
        const int outer = b.triangleCount();
        b.quad(p0, p1, p2, p3, t0, t1, t2, t3);
        // The same corner order faces opposite ways on the two sides, so one of them has to be
        // turned. The second quad is turned on the other side, which leaves each slope with one
        // face up and one down.
        if (side < 0) b.turnInside(outer);
        const int under = b.triangleCount();
        b.quad(p0, p1, p2, p3, t0, t1, t2, t3);
        if (side > 0) b.turnInside(under);
    }
}

Canvas haySkin() {
    Canvas c(64, 64, 0xE0C060FF);
    Scatter s(77);
    for (int k = 0; k < 140; ++k) {
        const float x = s.range(0, 64), y = s.range(0, 64);
        c.line(x, y, x + s.range(-8, 8), y + s.range(-3, 3), 1.0f, s.next() < 0.5f ? 0xB89838FF : 0xF4DC88FF);
    }
    c.grain(4, 0.06f);
    return c;
}

void haystackMesh(MeshBuilder& b) {
    const SkinRect all{0, 0, 1, 1};
    // Each row is x, z and scale. They are places on the ranch, as the model itself stands at the
    // origin.
    const float spots[3][3] = {{-1150, 880, 1.0f}, {-1000, 960, 0.8f}, {-1270, 1010, 0.9f}};
    for (const auto& p : spots) {
        const Transform at = Transform::translate(p[0], 0, p[1]) * Transform::scale(p[2], p[2], p[2]);
        b.cylinder(at, 62, 58, 70, 10, all, all, false);
        // The dome is centred on the top of the cylinder and has its radius of 58, so the edges
        // meet and the lower half is hidden inside.
        b.ellipsoid(at * Transform::translate(0, 70, 0), {58, 38, 58}, 10, 4, all);
    }
}

void cribMesh(MeshBuilder& b) {
    const Transform at = Transform::translate(kCribX, 0, kCribZ) * Transform::rotateY(-40);
    const BoxSkin wood = BoxSkin::sides(kPlank2, kPlank, kPlank);
    for (int x = -1; x <= 1; x += 2)
        for (int z = -1; z <= 1; z += 2) b.box(at, {x * 70.0f - 5, 0, z * 26.0f - 5}, {x * 70.0f + 5, 28, z * 26.0f + 5}, wood);
    // The floor lies from 26 to 32 and the legs end at 28, inside it. The four walls stand on the
    // floor and end at 54.
    b.box(at, {-80, 26, -32}, {80, 32, 32}, wood);
    b.box(at, {-80, 32, -32}, {80, 54, -26}, wood);
    b.box(at, {-80, 32, 26}, {80, 54, 32}, wood);
    b.box(at, {-80, 32, -26}, {-74, 54, 26}, wood);
    b.box(at, {74, 32, -26}, {80, 54, 26}, wood);
    // The hay fills the space between the walls, 148 by 52. Its waves of 5 around a height of 46
    // stay between 41 and 51, above the floor and below the rim.
    b.grid(at * Transform::translate(0, 46, 0), 148, 52, 4, kHay, [](float x, float z) {
        return 5 * std::cos(x * 0.05f) * std::cos(z * 0.1f);
    });
}

// Totems: a carved pole at the centre, its top disc turning.
constexpr int kTotemFrames = 8;

// Paints three areas for totemFrame: the banded pole on the left half, the sun's face at the upper
// right and plain darker wood at the lower right.
Canvas totemSkin(uint32_t wood, uint32_t band, uint32_t sun) {
    Canvas c(128, 128, wood);
    for (int i = 0; i < 6; ++i) {
        c.fillRect(0, i * 16.0f + 4, 64, 5, band);
        for (int k = 0; k < 8; ++k) c.fillStar(k * 8.0f + 4, i * 16.0f + 12, 3, 1.5f, 4, respack::shade(band, 0.8f));
    }
    c.fillRect(64, 0, 64, 64, sun);
    c.fillStar(96, 32, 30, 16, 12, respack::shade(sun, 1.15f));
    c.fillCircle(96, 32, 14, respack::shade(sun, 0.85f));
    c.fillCircle(90, 28, 2.5f, 0x402010FF);
    c.fillCircle(102, 28, 2.5f, 0x402010FF);
    c.line(89, 37, 103, 37, 2, 0x402010FF);
    c.fillRect(64, 64, 64, 64, respack::shade(wood, 0.8f));
    c.grain(6, 0.05f);
    return c;
}

// gold only chooses sizes and adds the star, and it is fixed for a whole model, so each frame has
// the same pieces, as MD2 needs. The frames turn by 45 degrees; an eighth step would be frame 0
// again, so the loop has no doubled pose.
void totemFrame(MeshBuilder& b, int frame, bool gold) {
    const SkinRect pole{0.02f, 0.02f, 0.46f, 0.96f}, face{0.52f, 0.02f, 0.46f, 0.46f}, dark{0.52f, 0.52f, 0.46f, 0.46f};
    b.cylinder(Transform(), 46, 38, 16, 10, dark, dark, true);
    b.cylinder(Transform::translate(0, 16, 0), 24, 20, gold ? 250.0f : 220.0f, 10, pole, dark, true);
    // The foot's 16 plus the length of the pole above: 250 or 220. A change to either has to be
    // made here as well.
    const float top = gold ? 266.0f : 236.0f;
    // Wings across the top.
    b.box(Transform::translate(0, top - 40, 0), {-62, 0, -8}, {62, 16, 8}, BoxSkin::sides(dark, pole, dark));
    // The sun disc turns about the pole, a full turn over the frames.
    const Transform sun = Transform::translate(0, top + 18, 0) * Transform::rotateY(frame * 360.0f / kTotemFrames) *
                          Transform::rotateX(90);
    // Lowered by half its thickness of 10, so the disc turns about its own middle and does not
    // swing around the pole.
    b.cylinder(sun * Transform::translate(0, -5, 0), 36, 36, 10, 14, dark, face, true);
    if (gold) {
        const Transform star =
            Transform::translate(0, top + 62, 0) * Transform::rotateY(-frame * 360.0f / kTotemFrames);
        // The star is two crossed bars turning against the sun.
        b.box(star, {-5, -14, -5}, {5, 14, 5}, BoxSkin::all(face));
        b.box(star * Transform::rotateZ(90), {-5, -14, -5}, {5, 14, 5}, BoxSkin::all(face));
    }
}

// Only these fields are set; the others keep the defaults of ModelSpec. addModels starts the
// totems from this too and then makes them move.
respack::ModelSpec staticModel(int id, const char* name, int mesh, int texture) {
    respack::ModelSpec m;
    m.id = id;
    m.name = name;
    m.meshId = mesh;
    m.texId = texture;
    // Closed solids and surfaces seen from one side: back faces are never seen.
    m.cullface = "B";
    return m;
}

// Refuses a model without frames, naming the mesh id when the caller wants an error text, and adds
// nothing in that case. Otherwise the model is encoded and put into the package under its id.
bool addMesh(respack::BundleWriter& out, const char* package, int id, const respack::Md2Model& model,
             std::string* error) {
    if (model.frames.empty()) {
        if (error) *error = "mesh " + std::to_string(id) + " could not be built";
        return false;
    }
    out.addMesh(package, id, respack::buildMd2(model));
    return true;
}

// Builds a mesh of one frame, so the builder needs no frame number. It goes into the ranchmesh
// package, the animals into animalmesh.
bool addStatic(respack::BundleWriter& out, int id, const std::function<void(MeshBuilder&)>& build,
               std::string* error) {
    respack::Md2Model model;
    if (!respack::buildMd2(1, [&](MeshBuilder& b, int) { build(b); }, model, error)) return false;
    return addMesh(out, "ranchmesh", id, model, error);
}

} // namespace

// Stops at the first mesh that fails and leaves in out what was added before, so the caller must
// not write the bundle after false. The ranch's mesh, skin and model numbers are written out here
// and have to agree with each other and with decorations().
bool addModels(respack::BundleWriter& out, std::string* error) {
    std::vector<respack::ModelSpec> animals, decor;
    for (const AnimalKind& kind : animalKinds()) {
        // One mesh serves both ages; the young differ by skin, scale, speed and step.
        if (!addMesh(out, "animalmesh", kind.meshId(), animalMesh(kind.look), error)) return false;
        out.addPicture("skins", kind.youngSkin(), animalSkin(kind.look, true).encode(false));
        out.addPicture("skins", kind.grownSkin(), animalSkin(kind.look, false).encode(false));
        // Nearly half the length, or more for a kind that is wide for its length. The cow gets 46,
        // and its young 46 * 0.62 = 28.5, rounded to 29.
        const float radius = std::max(kind.look.bodyLength * 0.46f, kind.look.bodyWidth * 0.6f);
        for (bool young : {true, false}) {
            const float scale = young ? kYoungScale : 1.0f;
            respack::ModelSpec m;
            m.id = young ? kind.youngModel() : kind.grownModel();
            m.name = std::string(young ? "young" : "grown") + std::to_string(kind.id);
            m.meshId = kind.meshId();
            m.animate = "true";
            m.actId = 1;
            m.texId = young ? kind.youngSkin() : kind.grownSkin();
            m.cullface = "B";
            // Scene units a millisecond; the young trot a little faster.
            m.speed = (kind.pet ? 0.07f : 0.045f) * (young ? 1.15f : 1.0f);
            m.scale = scale;
            m.radius = static_cast<int>(std::lround(radius * scale));
            m.posy1 = 0.0f;
            m.posy2 = 1.5f;
            // 22 units above the standing height: 132 for the cow.
            m.posy3 = animalHeight(kind.look) + 22.0f;
            // The young step about 1.14 times as fast, which goes with their speed factor of 1.15,
            // so the feet do not seem to slide.
            const float step = young ? 105.0f : 120.0f;
            // Each action is its id, first frame, last frame and step. actId 1 above is the walk.
            // The frame ranges are the constants poseOf tests, so the clips and the poses agree.
            m.actions = {{1, kWalkFirst, kWalkLast, step},
                         {2, kGrazeFirst, kGrazeLast, 260.0f},
                         {3, kHopFirst, kHopLast, 110.0f}};
            animals.push_back(m);
        }
    }

    // The numbers skip 6007 and 6008, which the two totems take below.
    if (!addStatic(out, 6001, groundMesh, error) || !addStatic(out, 6002, backdropMesh, error) ||
        !addStatic(out, 6003, fenceMesh, error) || !addStatic(out, 6004, treesMesh, error) ||
        !addStatic(out, 6005, barnMesh, error) || !addStatic(out, 6006, cribMesh, error) ||
        !addStatic(out, 6009, haystackMesh, error))
        return false;
    out.addPicture("skins", 7001, groundSkin().encode(false));
    out.addPicture("skins", 7002, backdropSkin().encode(false));
    const Canvas wood = woodSkin(0xB07A48FF);
    // The fence and the crib share woodSkin's layout in two tones, as both meshes use the plank
    // rectangles.
    out.addPicture("skins", 7003, wood.encode(false));
    out.addPicture("skins", 7004, treeSkin().encode(false));
    out.addPicture("skins", 7005, barnSkin().encode(false));
    out.addPicture("skins", 7006, woodSkin(0x9A6A40FF).encode(false));
    out.addPicture("skins", 7009, haySkin().encode(false));
    for (bool gold : {false, true}) {
        respack::Md2Model totem;
        if (!respack::buildMd2(kTotemFrames, [gold](MeshBuilder& b, int frame) { totemFrame(b, frame, gold); }, totem, error))
            return false;
        if (!addMesh(out, "ranchmesh", gold ? 6008 : 6007, totem, error)) return false;
    }
    out.addPicture("skins", 7007, totemSkin(0x9A6438FF, 0x3A8AC8FF, 0xF0B030FF).encode(false));
    out.addPicture("skins", 7008, totemSkin(0xD8A838FF, 0xC83A2AFF, 0xFFD850FF).encode(false));

    // Each row is model, name, mesh and skin. No position is needed, as the meshes are built in
    // ranch coordinates.
    decor.push_back(staticModel(9101, "ground", 6001, 7001));
    decor.push_back(staticModel(9102, "backdrop", 6002, 7002));
    decor.push_back(staticModel(9103, "fence", 6003, 7003));
    decor.push_back(staticModel(9104, "trees", 6004, 7004));
    decor.push_back(staticModel(9105, "barn", 6005, 7005));
    decor.push_back(staticModel(9106, "crib", 6006, 7006));
    decor.push_back(staticModel(9107, "haystacks", 6009, 7009));
    for (bool gold : {false, true}) {
        respack::ModelSpec m = staticModel(gold ? 9003 : 9002, gold ? "goldtotem" : "woodtotem", gold ? 6008 : 6007,
                                           gold ? 7008 : 7007);
        // A single action loops over all eight frames. The speed of 0 keeps the totem in place
        // while it turns.
        m.animate = "true";
        m.actId = 1;
        m.speed = 0.0f;
        m.scale = 1.0f;
        m.radius = 60;
        m.posy1 = m.posy2 = m.posy3 = 0.0f;
        m.actions = {{1, 0, kTotemFrames - 1, 320.0f}};
        decor.push_back(m);
    }

    // Written after the loops above so that both lists are complete.
    out.addConfig("model.xml", respack::buildModelXml({{"animals", animals}, {"ranch", decor}}));
    // Every decoration already stands where its mesh puts it.
    std::vector<respack::ModelExtraSpec> extras;
    for (int id : ranchSceneModels()) {
        respack::ModelExtraSpec e;
        e.id = id;
        // The position is 0 because the builders already put each piece in place; any other value
        // would move it a second time.
        e.pos = respack::Vec3Spec{0.0f, 0.0f, 0.0f};
        extras.push_back(e);
    }
    out.addConfig("modelconfig.xml", respack::buildModelConfigXml(extras));
    return true;
}

} // namespace demobundle
