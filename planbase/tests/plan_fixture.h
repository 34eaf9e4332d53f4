// Shared fixture of the object-store tests: every test starts from an empty object table, so
// slot numbers are predictable, and the tests act as the floor-plan host through the exports.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "planbase/mdi.h"
#include "planbase/object_table.h"

class PlanTest : public ::testing::Test {
protected:
    void SetUp() override { planbase::GetObjectTable().DeleteAll(); }
    void TearDown() override { planbase::GetObjectTable().DeleteAll(); }
};

// A host-side record buffer with little-endian field pokes.
struct Bytes {
    explicit Bytes(std::size_t n, std::uint8_t fill = 0) : b(n, fill) {}
    std::vector<std::uint8_t> b;
    void* data() { return b.data(); }
    std::int32_t I32(std::size_t off) const {
        std::int32_t v;
        std::memcpy(&v, &b[off], 4);
        return v;
    }
    double F64(std::size_t off) const {
        double v;
        std::memcpy(&v, &b[off], 8);
        return v;
    }
    void SetI32(std::size_t off, std::int32_t v) { std::memcpy(&b[off], &v, 4); }
    void SetF64(std::size_t off, double v) { std::memcpy(&b[off], &v, 8); }
    // Bytes that differ from one another and from the defaults.
    static Bytes Pattern(std::size_t n, std::uint8_t seed) {
        Bytes r(n);
        for (std::size_t i = 0; i < n; ++i)
            r.b[i] = static_cast<std::uint8_t>(seed + 7 * i + 1);
        return r;
    }
};
