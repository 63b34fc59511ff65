/*
 * Builds meshes out of simple solids. Each shape ends in vertex(), which applies the current
 * transform, colour and waterline, and triangle(), which adds the indices; flatTriangle() joins
 * the two for faces with hard edges. That state is read as each vertex and triangle is added, so
 * it has to be set before a shape is called and affects nothing already added. Points pile up over
 * any number of shapes until build() copies them into a Mesh.
 */
#include "content/meshes/mesh_builder.hpp"

#include <cmath>

namespace tf::meshes {

namespace {

// Any unit vector at right angles to `v`.
Vec3 perpendicular(const Vec3& v) {
    // The cross product shrinks to nothing when the two directions agree, so a `v` close to
    // vertical is crossed with x instead of y. The 0.9 limit supposes that `v` has unit length.
    const Vec3 other = std::abs(v.y) < 0.9 ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

// An ellipse flattened at the deck. Points above deckY are lowered to it, not dropped, so rings
// with the same `points` always match in loft(). With half sizes 2 and 3, centre 0, four points
// and a deck at 1 the ring is (0, -3), (2, 0), (0, 1), (-2, 0).
std::vector<Vec2> hullRing(double halfWidth, double halfHeight, double centreY, int points,
                           double deckY) {
    std::vector<Vec2> ring;
    ring.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        // Start at the keel and go round through the starboard side.
        const double a = -kPi / 2 + 2 * kPi * i / points;
        Vec2 p{halfWidth * std::cos(a), centreY + halfHeight * std::sin(a)};
        if (p.y > deckY) p.y = deckY;
        ring.push_back(p);
    }
    return ring;
}

std::uint32_t MeshBuilder::vertex(const Vec3& p, const Vec3& n) {
    const Vec3 wp = Vec3(transform_ * Vec4(p, 1.0));
    // Normals go by the inverse transpose, so a stretched or mirrored part still lights right.
    Vec3 wn = glm::transpose(glm::inverse(glm::mat3(transform_))) * n;
    // A normal too short to scale becomes straight up, which keeps a division by zero out of the
    // mesh.
    const double len = glm::length(wn);
    wn = len > 1e-12 ? wn / len : Vec3(0, 1, 0);
    positions_.emplace_back(wp);
    normals_.emplace_back(wn);
    // Tested on the height before the transform, so the paint line belongs to the part and moves
    // and tilts with it.
    const Colour c = (useWaterline_ && p.y < waterline_) ? below_ : colour_;
    colours_.emplace_back(c.r, c.g, c.b, c.a);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A mirroring transform turns the winding round: turn it back, or the part shows its
    // inside.
    const bool mirrored = glm::determinant(glm::mat3(transform_)) < 0;
    indices_.push_back(a);
    indices_.push_back(mirrored ? c : b);
    indices_.push_back(mirrored ? b : c);
}

// Takes three vertices of its own, so neighbouring faces share no normal and the edge between them
// stays sharp. The order of a, b, c decides both the normal and the side that shows. A triangle
// without area is still added, with its normal up.
void MeshBuilder::flatTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 n = glm::cross(b - a, c - a);
    const double len = glm::length(n);
    n = len > 1e-12 ? n / len : Vec3(0, 1, 0);
    triangle(vertex(a, n), vertex(b, n), vertex(c, n));
}

// Joins rings of points into a closed body. It adds nothing when there are fewer than two
// sections, fewer than three points, or rings of unequal size, since point i of one ring is joined
// to point i of the next.
void MeshBuilder::loft(const std::vector<Section>& sections, bool smooth) {
    if (sections.size() < 2) return;
    const std::size_t n = sections.front().ring.size();
    if (n < 3) return;
    for (const Section& s : sections)
        if (s.ring.size() != n) return;

    // Faces wind clockwise seen from outside. The code below assumes rings running
    // anticlockwise in (x, y) with z growing along the body; other ways round are read
    // backwards around the ring, so any caller gets an outward-facing body.
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = sections.front().ring[i], q = sections.front().ring[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    // Twice the signed area is positive for an anticlockwise ring. One thing turned round, the
    // ring or the direction of z, calls for reading backwards; both together cancel out.
    const bool reversed = (area < 0) != (sections.back().z < sections.front().z);
    auto point = [&](std::size_t si, std::size_t i) {
        const Section& s = sections[si];
        // Backwards with n = 8, 0 stays 0, 1 becomes 7 and 7 becomes 1. The remainder also takes
        // in indices past the end, such as i + n - 1 below.
        const std::size_t k = reversed ? (n - i % n) % n : i % n;
        return Vec3(s.ring[k].x, s.ring[k].y, s.z);
    };
    if (smooth) {
        // Normals from the neighbouring points around the ring and along the body.
        std::vector<std::uint32_t> ids(sections.size() * n);
        for (std::size_t si = 0; si < sections.size(); ++si) {
            // The first and last sections have a neighbour on one side only and use themselves for
            // the other.
            const std::size_t sPrev = si == 0 ? 0 : si - 1;
            const std::size_t sNext = si + 1 < sections.size() ? si + 1 : si;
            for (std::size_t i = 0; i < n; ++i) {
                const Vec3 around = point(si, i + 1) - point(si, i + n - 1);
                const Vec3 along = point(sNext, i) - point(sPrev, i);
                Vec3 normal = glm::cross(around, along);
                // Where a ring shrinks to a point, as at a pointed bow, there is no direction
                // around it, so the normal points away from the z axis.
                if (glm::length(normal) < 1e-9) normal = Vec3(point(si, i).x, point(si, i).y, 0);
                ids[si * n + i] = vertex(point(si, i), normal);
            }
        }
        for (std::size_t si = 0; si + 1 < sections.size(); ++si)
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t a = ids[si * n + i], b = ids[si * n + (i + 1) % n];
                const std::uint32_t c = ids[(si + 1) * n + (i + 1) % n], d = ids[(si + 1) * n + i];
                triangle(a, b, c);
                triangle(a, c, d);
            }
    } else {
        for (std::size_t si = 0; si + 1 < sections.size(); ++si)
            for (std::size_t i = 0; i < n; ++i) {
                const Vec3 a = point(si, i), b = point(si, i + 1);
                const Vec3 c = point(si + 1, i + 1), d = point(si + 1, i);
                flatTriangle(a, b, c);
                flatTriangle(a, c, d);
            }
    }
    // End caps as fans around the ring's centre.
    for (int end = 0; end < 2; ++end) {
        const std::size_t si = end == 0 ? 0 : sections.size() - 1;
        Vec3 centre(0);
        for (std::size_t i = 0; i < n; ++i) centre += point(si, i);
        centre /= static_cast<double>(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The two caps face opposite ways, so their fans run in opposite order. Their vertices
            // are not shared with the sides, which keeps the rim sharp even on a smooth body.
            if (end == 0)
                flatTriangle(centre, point(si, i + 1), point(si, i));
            else
                flatTriangle(centre, point(si, i), point(si, i + 1));
        }
    }
}

void MeshBuilder::box(const Vec3& c, const Vec3& size) {
    const Vec3 h = size * 0.5;
    const Vec3 p[8] = {c + Vec3(-h.x, -h.y, -h.z), c + Vec3(h.x, -h.y, -h.z),
                       c + Vec3(h.x, h.y, -h.z),   c + Vec3(-h.x, h.y, -h.z),
                       c + Vec3(-h.x, -h.y, h.z),  c + Vec3(h.x, -h.y, h.z),
                       c + Vec3(h.x, h.y, h.z),    c + Vec3(-h.x, h.y, h.z)};
    // Corners 0 to 3 lie at the low z and 4 to 7 at the high z, each going round in the same
    // order. Faces follow as -z, +z, -x, +x, +y, -y.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                             {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    for (const auto& f : faces) {
        // Outward winding seen from outside is clockwise in this left-handed frame; the
        // normal comes from the cross product either way, so keep it pointing out.
        const Vec3 a = p[f[0]], b = p[f[1]], cc = p[f[2]], d = p[f[3]];
        Vec3 n = glm::normalize(glm::cross(b - a, cc - a));
        if (glm::dot(n, (a + cc) * 0.5 - c) < 0) n = -n;
        const std::uint32_t ia = vertex(a, n), ib = vertex(b, n), ic = vertex(cc, n),
                            id = vertex(d, n);
        triangle(ia, ib, ic);
        triangle(ia, ic, id);
    }
}

// The wall's vertices are shared between neighbours and their normals point straight out from the
// axis, so it is shaded round. Caps use flat triangles of their own. An axis of no length or fewer
// than three segments adds nothing.
void MeshBuilder::cylinder(const Vec3& a, const Vec3& b, double radius, int segments, bool caps) {
    const Vec3 axis = b - a;
    const double len = glm::length(axis);
    if (len < 1e-9 || segments < 3) return;
    const Vec3 u = perpendicular(axis / len);
    const Vec3 v = glm::cross(axis / len, u);
    std::vector<std::uint32_t> bottom, top;
    for (int i = 0; i < segments; ++i) {
        const double t = 2 * kPi * i / segments;
        const Vec3 dir = u * std::cos(t) + v * std::sin(t);
        bottom.push_back(vertex(a + dir * radius, dir));
        top.push_back(vertex(b + dir * radius, dir));
    }
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        triangle(bottom[i], top[j], top[i]);
        triangle(bottom[i], bottom[j], top[j]);
    }
    if (!caps) return;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        const double ti = 2 * kPi * i / segments, tj = 2 * kPi * j / segments;
        const Vec3 di = u * std::cos(ti) + v * std::sin(ti),
                   dj = u * std::cos(tj) + v * std::sin(tj);
        flatTriangle(a, a + dj * radius, a + di * radius);
        flatTriangle(b, b + di * radius, b + dj * radius);
    }
}

// Shaded in flat facets, unlike the cylinder's wall, and always closed at the base.
void MeshBuilder::cone(const Vec3& base, const Vec3& tip, double radius, int segments) {
    const Vec3 axis = tip - base;
    const double len = glm::length(axis);
    if (len < 1e-9 || segments < 3) return;
    const Vec3 u = perpendicular(axis / len);
    const Vec3 v = glm::cross(axis / len, u);
    for (int i = 0; i < segments; ++i) {
        const double ti = 2 * kPi * i / segments, tj = 2 * kPi * (i + 1) / segments;
        const Vec3 di = u * std::cos(ti) + v * std::sin(ti),
                   dj = u * std::cos(tj) + v * std::sin(tj);
        flatTriangle(base + di * radius, base + dj * radius, tip);
        flatTriangle(base, base + dj * radius, base + di * radius);
    }
}

// Two triangles for each side, wound opposite ways, so the sheet is seen and lit from both.
// Corners go round the edge in order, and the fold, if they are not level, runs from a to c.
void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    flatTriangle(a, b, c);
    flatTriangle(a, c, d);
    flatTriangle(a, c, b);
    flatTriangle(a, d, c);
}

// Copies the lists, so the builder can go on growing and be built again. The zero uvs keep that
// list as long as the positions, and the bounds need the positions in place first.
std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->positions = positions_;
    mesh->normals = normals_;
    mesh->colours = colours_;
    mesh->uvs.assign(positions_.size(), glm::vec2(0));
    mesh->indices = indices_;
    mesh->computeBounds();
    return mesh;
}

}  // namespace tf::meshes
