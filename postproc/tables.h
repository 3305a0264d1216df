// The post-processor's counts and tables, read from the printout and handed to
// the labelling and the plot writers.
#pragma once

#include "failure.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace vestrin {

namespace detail {
// Zeroed memory for a table; nullptr when it is not there. Tables of 2 MiB
// and more are mapped on their own at a 2 MiB boundary and asked for huge
// pages, which takes one page fault per 2 MiB in place of one per 4 KiB.
void* allocateTableMemory(std::size_t bytes);
void freeTableMemory(void* data, std::size_t bytes);
}  // namespace detail

// A zero-filled array sized from printout counts. Pages are taken from the
// system only when first touched, so a table costs what is used of it, the
// large ones in steps of 2 MiB.
template <class T>
class Table {
public:
    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    Table(Table&& o) noexcept : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)) {}
    Table& operator=(Table&& o) noexcept
    {
        if (this != &o) {
            release();
            data_ = std::exchange(o.data_, nullptr);
            size_ = std::exchange(o.size_, 0);
        }
        return *this;
    }
    ~Table() { release(); }

    // Sizes the table as the product of the extents; a negative extent counts
    // as 0. Fails through the failure report when the size overflows or the
    // memory is not there.
    void allocate(const char* name, std::initializer_list<std::int64_t> extents)
    {
        std::size_t n = 1;
        bool overflow = false;
        for (std::int64_t e : extents) {
            const std::size_t ext = e < 0 ? 0 : static_cast<std::size_t>(e);
            if (__builtin_mul_overflow(n, ext, &n))
                overflow = true;
        }
        std::size_t bytes = 0;
        if (overflow || __builtin_mul_overflow(n, sizeof(T), &bytes) ||
            bytes > static_cast<std::size_t>(PTRDIFF_MAX))
            throw RunFailure(FailureCode::SizeOverflow, 0, "", 0,
                             std::string("table ") + name);
        release();
        if (n > 0) {
            data_ = static_cast<T*>(detail::allocateTableMemory(bytes));
            if (data_ == nullptr)
                throw RunFailure(FailureCode::OutOfMemory, 0, "", 0,
                                 std::string("table ") + name + " of " + std::to_string(bytes) +
                                     " bytes");
        }
        size_ = n;
    }
    void release()
    {
        detail::freeTableMemory(data_, bytes());
        data_ = nullptr;
        size_ = 0;
    }

    std::size_t size() const { return size_; }
    std::size_t bytes() const { return size_ * sizeof(T); }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

// Counts, tables and the scale factor of one run. Indexes in the accessors
// start at 1, as the printout counts them.
struct PostState {
    // Counts read from the printout; 0 when their line is not read.
    std::int32_t gNumNodes = 0;
    std::int32_t gNumHexElements = 0;
    std::int32_t gNumSlideSurfaces = 0;
    std::int32_t gDiscreteFlag = 0;
    std::int32_t gNumSteps = 0;
    std::int32_t gNumLoadCurves = 0;
    std::int32_t gNumNodalLoads = 0;
    std::int32_t gTemperatureFlag = 0;
    std::int32_t gNumSpringMaterials = 0;
    std::int32_t gNumSprings = 0;

    // Printout lines the counts came from, for failure reports (0: not read).
    std::int64_t lineOfNumNodes = 0;
    std::int64_t lineOfNumHexElements = 0;
    std::int64_t lineOfNumSteps = 0;
    std::int64_t lineOfNumSprings = 0;

    // First 17 characters of the page-title line.
    std::array<char, 17> gPageHeaderKey{};
    bool pageHeaderFound = false;

    Table<double> NodeX, NodeY, NodeZ;
    Table<std::int32_t> NodeConstraint;
    Table<std::int32_t> ElementNodes;       // element-major, 8 corners each
    Table<double> NodalResults;             // step, node, 4 values
    // Step, node, 7 values: the corner values extrapolated from the element
    // stresses, summed at each corner's node in element and corner order as
    // the rows are read. The element stresses themselves are not kept.
    Table<double> NodalStressSums;
    Table<double> NodalLoads;               // node, 3 x curves
    Table<double> NodeTemperature;
    Table<std::int32_t> SpringNode1, SpringNode2, SpringMaterialDirection, SpringDirection;
    std::int32_t BrickNodeCount = 0;

    Table<std::int32_t> ElementRegion, FillLevel, RegionElementCount;
    std::int32_t NumRegions = 0;

    double gDeformationScale = 0.0;

    // 1-based accessors.
    double& nodeX(std::int32_t n) { return NodeX[n - 1]; }
    double& nodeY(std::int32_t n) { return NodeY[n - 1]; }
    double& nodeZ(std::int32_t n) { return NodeZ[n - 1]; }
    std::int32_t& elementNode(std::int32_t e, int k) { return ElementNodes[std::size_t(e - 1) * 8 + (k - 1)]; }
    std::int32_t elementNode(std::int32_t e, int k) const { return ElementNodes[std::size_t(e - 1) * 8 + (k - 1)]; }
    std::size_t nodalResultIndex(std::int32_t n, int v, std::int32_t s) const
    {
        return (std::size_t(s - 1) * std::size_t(gNumNodes > 0 ? gNumNodes : 0) + (n - 1)) * 4 + (v - 1);
    }
    double& nodalResult(std::int32_t n, int v, std::int32_t s) { return NodalResults[nodalResultIndex(n, v, s)]; }
    const double& nodalResult(std::int32_t n, int v, std::int32_t s) const { return NodalResults[nodalResultIndex(n, v, s)]; }
    std::size_t nodalStressIndex(std::int32_t n, int c, std::int32_t s) const
    {
        return (std::size_t(s - 1) * std::size_t(gNumNodes > 0 ? gNumNodes : 0) + (n - 1)) * 7 + (c - 1);
    }
    double& nodalStressSum(std::int32_t n, int c, std::int32_t s) { return NodalStressSums[nodalStressIndex(n, c, s)]; }
    const double& nodalStressSum(std::int32_t n, int c, std::int32_t s) const { return NodalStressSums[nodalStressIndex(n, c, s)]; }
    std::size_t loadColumns() const { return gNumLoadCurves > 0 ? std::size_t(gNumLoadCurves) * 3 : 0; }
    double& nodalLoad(std::int32_t n, int column) { return NodalLoads[std::size_t(n - 1) * loadColumns() + (column - 1)]; }
    const double& nodalLoad(std::int32_t n, int column) const { return NodalLoads[std::size_t(n - 1) * loadColumns() + (column - 1)]; }
};

}  // namespace vestrin
