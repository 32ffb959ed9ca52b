// The slab walk of MarchingCubesJob: cells slab by slab, each lattice edge's vertex computed once per
// batch and copied into every cell that uses it (see marching_cubes_job.h and slab_scratch.h).
#include <algorithm>
#include <bit>

#include "burrow/meshing/marching_cubes_job.h"
#include "burrow/meshing/slab_scratch.h"

namespace burrow {
namespace {

inline bool Bit(uint64_t mask, int z) {
    return (mask >> z) & 1u;
}

// Set bits of a 12-bit edge mask (the target has no popcount instruction, std::popcount is a call).
inline int EdgeCount(unsigned v) {
    v = v - ((v >> 1) & 0x555u);
    v = (v & 0x333u) + ((v >> 2) & 0x333u);
    return static_cast<int>((v & 0xFu) + ((v >> 4) & 0xFu) + (v >> 8));
}

}  // namespace

void SlabScratch::Prepare(int size) {
    if (size > kMaxRows) size = kMaxRows;
    if (size <= sizeVox) return;
    sizeVox = size;
    const size_t points = size_t(size) * size_t(size);
    for (Plane& p : planes) {
        p.normals.resize(points);
        p.ySlot.resize(points);
        p.zSlot.resize(points);
        p.vertices.resize(2 * points);
    }
    xSlot.resize(points);
    xVertices.resize(points);
    triangles.resize(points * 15);  // five triangles per cell at most
}

bool MarchingCubesJob::CanWalkSlabs() const {
    return slabPlan != nullptr && SizeVox <= kMaxMaskedSizeVox;
}

namespace {

// The cells of a row at (x, y) have their corners on four lattice rows: a (x, y), b (x+l, y),
// c (x, y+l) and d (x+l, y+l). Corners 0, 1, 4, 5 sit at z on a, b, c, d and 3, 2, 7, 6 at z+l.
uint64_t RowCells(const MarchingCubesJob& job, const RowMasks& ma, const RowMasks& mb, const RowMasks& mc,
                  const RowMasks& md) {
    const int l = job.lod;
    const uint64_t a = ma.inside, b = mb.inside, c = mc.inside, d = md.inside;
    const uint64_t any = a | b | c | d, all = a & b & c & d;
    // Cells with corners on both sides: some inside, not all inside.
    uint64_t cells = (any | (any >> l)) & ~(all & (all >> l)) & job.cellOrigins;
    if (job.AlteredOnly) {
        const uint64_t alt = ma.altered | mb.altered | mc.altered | md.altered;
        cells &= alt | (alt >> l);
    }
    return cells;
}

int Cube(uint64_t a, uint64_t b, uint64_t c, uint64_t d, int z, int z1) {
    return int(Bit(a, z)) | int(Bit(b, z)) << 1 | int(Bit(b, z1)) << 2 | int(Bit(a, z1)) << 3 |
           int(Bit(c, z)) << 4 | int(Bit(d, z)) << 5 | int(Bit(d, z1)) << 6 | int(Bit(c, z1)) << 7;
}

}  // namespace

int MarchingCubesJob::PlanSlabs() {
    SlabPlan& plan = *slabPlan;
    const int n = CellsPerAxis();
    cellOrigins = 0;
    for (int i = 0; i < n && i * lod < kMaxMaskedSizeVox; ++i)
        cellOrigins |= uint64_t{1} << (i * lod);
    plan.slabs = n;
    plan.vertexBase[0] = 0;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            plan.masks[i][j * lod] =
                ComputeRowMasks(voxels + i * lod * SizeVox2 + j * lod * SizeVox, SizeVox);
    for (int s = 0; s < n; ++s) {
        int vertices = 0;
        for (int j = 0; j < n; ++j) {
            const int y = j * lod;
            const RowMasks *lo = plan.masks[s], *hi = plan.masks[s + 1];
            const uint64_t cells = RowCells(*this, lo[y], hi[y], lo[y + lod], hi[y + lod]);
            plan.cells[s][j] = cells;
            for (uint64_t bits = cells; bits != 0; bits &= bits - 1) {
                const int z = std::countr_zero(bits);
                const int cube =
                    Cube(lo[y].inside, hi[y].inside, lo[y + lod].inside, hi[y + lod].inside, z, z + lod);
                vertices += EdgeCount(static_cast<unsigned>(edgeTable[cube]));
            }
        }
        plan.vertexBase[s + 1] = plan.vertexBase[s] + vertices;
    }
    SplitBatches(1);
    // Every slot below the buffer size is written by the walk; the count is capped when read.
    vertexCounter->store(plan.vertexBase[n], std::memory_order_relaxed);
    return plan.vertexBase[n];
}

void MarchingCubesJob::SplitBatches(int batches) {
    SlabPlan& plan = *slabPlan;
    const int n = plan.slabs;
    if (batches > n) batches = n;
    if (batches < 1) batches = 1;
    const int total = plan.vertexBase[n];
    plan.batchBegin[0] = 0;
    int b = 1;
    for (int s = 1; s < n && b < batches; ++s) {
        // Cut before slab s once the vertices before it reach this batch's share.
        if (int64_t(plan.vertexBase[s]) * batches >= int64_t(total) * b) plan.batchBegin[b++] = s;
    }
    plan.batchBegin[b] = n;
    plan.batches = n == 0 ? 0 : b;
}

int MarchingCubesJob::BatchCount() const {
    return slabPlan == nullptr ? 0 : slabPlan->batches;
}

// One batch's walk over its slabs, with the batch's scratch.
struct SlabWalker {
    const MarchingCubesJob& job;
    SlabScratch& sc;
    const int S, l;

    SlabWalker(const MarchingCubesJob& j, SlabScratch& s) : job(j), sc(s), S(j.SizeVox), l(j.lod) {}

    using EdgeVertex = MarchingCubesJob::EdgeVertex;
    using Plane = SlabScratch::Plane;

    // A cell's own vertices for its downward edges 2, 3, 6, 7 (slots 0-3), when it needs them.
    mutable EdgeVertex own[4];

    void ResetPlane(Plane& p, int s, int rows) const {
        p.masks = job.slabPlan->masks[s];
        for (int j = 0; j <= rows; ++j) {
            const int y = j * l;
            p.normalDone[y] = p.yDone[y] = p.zDone[y] = 0;
        }
        p.used = 0;
    }

    const af::Vector3& Normal(Plane& p, int x, int y, int z) const {
        const int i = y * S + z;
        if (!Bit(p.normalDone[y], z)) {
            p.normals[size_t(i)] = job.CornerNormal(x, y, z);
            p.normalDone[y] |= uint64_t{1} << z;
        }
        return p.normals[size_t(i)];
    }

    // y-edge (y, z) -> (y + l, z) or z-edge (y, z) -> (y, z + l) of plane x.
    const EdgeVertex& PlaneEdge(Plane& p, int x, int y, int z, int axis) const {
        uint64_t& done = axis == 1 ? p.yDone[y] : p.zDone[y];
        std::vector<int>& slot = axis == 1 ? p.ySlot : p.zSlot;
        const int i = y * S + z;
        if (!Bit(done, z)) {
            const af::Vector3 nLow = Normal(p, x, y, z);
            const af::Vector3 nHigh = axis == 1 ? Normal(p, x, y + l, z) : Normal(p, x, y, z + l);
            p.vertices[size_t(p.used)] = job.MakeEdgeVertex({x, y, z}, axis, false, nLow, nHigh);
            slot[size_t(i)] = p.used++;
            done |= uint64_t{1} << z;
        }
        return p.vertices[size_t(slot[size_t(i)])];
    }

    // x-edge (x, y, z) -> (x + l, y, z) between the planes.
    const EdgeVertex& CrossEdge(Plane& lo, Plane& hi, int x, int y, int z) const {
        const int i = y * S + z;
        if (!Bit(sc.xDone[y], z)) {
            const af::Vector3 nLow = Normal(lo, x, y, z);
            const af::Vector3 nHigh = Normal(hi, x + l, y, z);
            sc.xVertices[size_t(sc.xUsed)] = job.MakeEdgeVertex({x, y, z}, 0, false, nLow, nHigh);
            sc.xSlot[size_t(i)] = sc.xUsed++;
            sc.xDone[y] |= uint64_t{1} << z;
        }
        return sc.xVertices[size_t(sc.xSlot[size_t(i)])];
    }

    // The vertex of edge e of the cell at (x, y, z). Edges 2, 3, 6 and 7 run from the cell's upper end
    // of a lattice edge to its lower one; where that changes the vertex, it is computed for this cell
    // into `own`.
    const EdgeVertex& CellEdge(Plane& lo, Plane& hi, int x, int y, int z, int e, EdgeVertex& own) const {
        const EdgeVertex* v = nullptr;
        Vector3i low;
        int axis = 0;
        switch (e) {
            case 0:
                return CrossEdge(lo, hi, x, y, z);
            case 1:
                return PlaneEdge(hi, x + l, y, z, 2);
            case 2:
                v = &CrossEdge(lo, hi, x, y, z + l), low = {x, y, z + l}, axis = 0;
                break;
            case 3:
                v = &PlaneEdge(lo, x, y, z, 2), low = {x, y, z}, axis = 2;
                break;
            case 4:
                return CrossEdge(lo, hi, x, y + l, z);
            case 5:
                return PlaneEdge(hi, x + l, y + l, z, 2);
            case 6:
                v = &CrossEdge(lo, hi, x, y + l, z + l), low = {x, y + l, z + l}, axis = 0;
                break;
            case 7:
                v = &PlaneEdge(lo, x, y + l, z, 2), low = {x, y + l, z}, axis = 2;
                break;
            case 8:
                return PlaneEdge(lo, x, y, z, 1);
            case 9:
                return PlaneEdge(hi, x + l, y, z, 1);
            case 10:
                return PlaneEdge(hi, x + l, y, z + l, 1);
            default:
                return PlaneEdge(lo, x, y, z + l, 1);
        }
        if (!(v->flags & MarchingCubesJob::kOrientationMatters)) return *v;
        Plane& p = low.x == x ? lo : hi;
        const af::Vector3 nLow = axis == 0 ? Normal(lo, x, low.y, low.z) : Normal(p, low.x, low.y, low.z);
        const af::Vector3 nHigh =
            axis == 0 ? Normal(hi, x + l, low.y, low.z) : Normal(p, low.x, low.y, low.z + l);
        own = job.MakeEdgeVertex(low, axis, true, nLow, nHigh);
        return own;
    }

    // Writes the cell's vertices from slot `next` on and appends its kept triangles. False when a
    // vertex did not fit the buffers (the cell's triangles are dropped).
    bool EmitCell(Plane& lo, Plane& hi, int x, int y, int z, int cube, int& next, int& triangleCount) const {
        const int edges = job.edgeTable[cube];
        // Left uninitialised on purpose: only the cell's own edges are read, and clearing them per
        // cell showed in the profile.
        const EdgeVertex* vertex[12];
        int index[12];
        for (int bits = edges; bits != 0; bits &= bits - 1) {
            const int e = std::countr_zero(static_cast<unsigned>(bits));
            const int vi = next++;
            if (vi >= job.bufferSize) return false;
            const EdgeVertex& v = CellEdge(lo, hi, x, y, z, e, own[e < 8 ? (e >> 2) << 1 | (e & 1) : 0]);
            job.WriteVertex(vi, v);
            vertex[e] = &v;
            index[e] = vi;
        }
        const int* tri = job.triTable[cube];
        int* out = sc.triangles.data() + triangleCount;
        for (int k = 0; k + 2 < 16 && tri[k] != -1; k += 3) {
            const int e0 = tri[k], e1 = tri[k + 1], e2 = tri[k + 2];
            if (MarchingCubesJob::IsDegenerate(vertex[e0]->position, vertex[e1]->position,
                                               vertex[e2]->position))
                continue;
            *out++ = index[e0];
            *out++ = index[e1];
            *out++ = index[e2];
            triangleCount += 3;
        }
        return true;
    }

    void Walk(int begin, int end) const {
        const SlabPlan& plan = *job.slabPlan;
        const int n = job.CellsPerAxis();
        int low = 0;
        ResetPlane(sc.planes[low], begin, n);
        for (int s = begin; s < end; ++s, low ^= 1) {
            const int x = s * l;
            Plane& lo = sc.planes[low];
            Plane& hi = sc.planes[low ^ 1];
            ResetPlane(hi, s + 1, n);
            // Every vertex slot below the buffer size is written, even after another slab ran out
            // of triangle slots (its vertices are then unused); a slab starting past the buffers,
            // and every later one of this batch, writes nothing.
            int next = plan.vertexBase[s];
            if (plan.vertexBase[s + 1] == next) continue;
            if (next >= job.bufferSize) {
                job.MarkOverflow();
                return;
            }
            for (int j = 0; j <= n; ++j)
                sc.xDone[j * l] = 0;
            sc.xUsed = 0;

            int triangleCount = 0;
            bool fits = true;
            for (int j = 0; j < n && fits; ++j) {
                const int y = j * l;
                const uint64_t a = lo.masks[y].inside, b = hi.masks[y].inside;
                const uint64_t c = lo.masks[y + l].inside, d = hi.masks[y + l].inside;
                for (uint64_t bits = plan.cells[s][j]; bits != 0 && fits; bits &= bits - 1) {
                    const int z = std::countr_zero(bits);
                    fits = EmitCell(lo, hi, x, y, z, Cube(a, b, c, d, z, z + l), next, triangleCount);
                }
            }
            if (triangleCount > 0) {
                const int slot = job.triangleCounter->fetch_add(triangleCount, std::memory_order_relaxed);
                const int keep = std::clamp((job.bufferSize - slot) / 3 * 3, 0, triangleCount);
                if (keep > 0) std::copy_n(sc.triangles.data(), keep, job.outTriangles + slot);
                if (keep < triangleCount) job.MarkOverflow();
            }
            if (!fits) {  // a vertex reached the end of the buffers
                job.MarkOverflow();
                return;
            }
        }
    }
};

void MarchingCubesJob::ExecuteBatch(int batch) const {
    const SlabPlan& plan = *slabPlan;
    if (batch < 0 || batch >= plan.batches) return;
    SlabWalker(*this, slabScratch[batch]).Walk(plan.batchBegin[batch], plan.batchBegin[batch + 1]);
}

}  // namespace burrow
