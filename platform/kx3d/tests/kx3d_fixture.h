// Every engine test starts from a fresh session in millimetres.
#pragma once

#include "kx3d/kx3d.h"

#include <gtest/gtest.h>

#include <string>

class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here keeps the test body from running, but TearDown still runs. Derived
        // fixtures call this SetUp before their own engine calls.
        ASSERT_EQ(Kxi_Initialize(), 0);
        Kxi_SetUnit(KX_UNIT_MM);
    }
    void TearDown() override { Kxi_Terminate(); }

    // A part under parent with a fresh model; returns the part, model in *model.
    static int32_t PartWithModel(int32_t parent, int32_t* model) {
        int32_t p = Kxi_CreateChildParts(parent);
        int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        // model may be null when the caller needs only the part.
        if (model)
            *model = m;
        return p;
    }
    // The size goes in through the shape's offset call, together with the position and a zero
    // rotation.
    static int32_t BoxPart(int32_t parent, KxVec3 size, KxVec3 pos = {0, 0, 0}) {
        int32_t m;
        int32_t p = PartWithModel(parent, &m);
        int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
        KxVec3 rot{0, 0, 0};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
        return p;
    }
    static std::string PartName(int32_t p) {
        char buf[KX_TEXT_CAPACITY];
        return Kxi_GetPartsName(p, buf) == 0 ? std::string(buf) : std::string("<none>");
    }
};

// v is evaluated three times, so pass an expression without side effects. The do-while makes the
// checks one statement, usable in an unbraced if.
#define EXPECT_VEC(v, X, Y, Z)                                                                     \
    do {                                                                                           \
        EXPECT_NEAR((v).x, (X), 1e-2);                                                             \
        EXPECT_NEAR((v).y, (Y), 1e-2);                                                             \
        EXPECT_NEAR((v).z, (Z), 1e-2);                                                             \
    } while (0)
