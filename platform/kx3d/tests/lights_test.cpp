// Lights: the default light, switches, the light limit and lights that ride on parts.
#include "kx3d_fixture.h"

TEST_F(Engine, DefaultLightAndLimit) {
    char name[KX_TEXT_CAPACITY];
    EXPECT_EQ(Kxi_GetTopLightIndex(name), 0);
    EXPECT_EQ(Kxi_GetNextLightIndex(name), -1);
    EXPECT_LT(Kxi_DelLight(0), 0); // the default light stays
    int32_t made = 0;
    while (Kxi_CreateLight() >= 0)
        ++made;
    EXPECT_EQ(made + 1, Kxi_GetMaxLightNum());
    KxLightRecord r{};
    r.kind = 2;
    r.spotAngle = 30;
    ASSERT_EQ(Kxi_SetLight(3, &r, "補助光源"), 0);
    KxLightRecord back{};
    Kxi_GetLight(3, &back, name);
    EXPECT_EQ(back.kind, 2);
    EXPECT_STREQ(name, "補助光源");
    ASSERT_EQ(Kxi_DelLight(3), 0);
    EXPECT_LT(Kxi_GetLight(3, &back, name), 0);
    EXPECT_GE(Kxi_CreateLight(), 0); // room for one again
}

TEST_F(Engine, SwitchesAreStoredThenApplied) {
    int32_t l = Kxi_CreateLight();
    Kxi_SetLightSwitch(l, 0);
    EXPECT_EQ(Kxi_GetLightSwitch(l), 0);
    Kxi_OnLight(l);
    EXPECT_EQ(Kxi_GetLightSwitch(l), 1);
    Kxi_OffAllLights();
    EXPECT_EQ(Kxi_GetLightSwitch(0), 0);
    EXPECT_EQ(Kxi_GetLightSwitch(l), 0);

    // Only so many lights can be on at once; the one past the limit says so and stays off.
    std::vector<int32_t> lights{0, l};
    while ((int32_t)lights.size() < 10)
        lights.push_back(Kxi_CreateLight());
    Kxi_OffAllLights();
    int32_t refused = -1;
    for (int32_t id : lights)
        if (Kxi_OnLight(id) == 0 && refused < 0)
            refused = id;
    EXPECT_EQ(refused, lights[8]);
    EXPECT_EQ(Kxi_GetLightSwitch(refused), 0);
    Kxi_OffLight(lights[0]);
    EXPECT_EQ(Kxi_OnLight(refused), 1);
}

TEST_F(Engine, PartLightsFollowTheirPart) {
    int32_t part = Kxi_CreateChildParts(0);
    int32_t l = Kxi_CreateLight();
    KxLightRecord r{};
    r.location[0] = 100;
    r.direction[2] = -1;
    r.kind = 1;
    Kxi_SetLight(l, &r, "lamp");
    ASSERT_EQ(Kxi_SetLightParts(l, part), 0);
    EXPECT_EQ(Kxi_GetPartsLightIndex(part), l);
    EXPECT_EQ(Kxi_GetLightParts(l), part);
    KxVec3 pos{1000, 0, 2000}, rot{0, 0, 90}, size{1, 1, 1};
    Kxi_SetPartsOffset(part, &pos, &rot, &size);
    Kxi_SortPartsLight(0);
    KxLightRecord now{};
    char name[KX_TEXT_CAPACITY];
    Kxi_GetLight(l, &now, name);
    EXPECT_NEAR(now.location[0], 1000, 1e-3);
    EXPECT_NEAR(now.location[1], 100, 1e-3); // (100, 0, 0) turned a quarter about z
    EXPECT_NEAR(now.location[2], 2000, 1e-3);
    KxVec3 d;
    // Level, coming from the part's x: it shines along -x, as a light record of those angles.
    Kxi_SetPartsLightDirection(part, 0, 0, &d);
    EXPECT_VEC(d, -1, 0, 0);
    Kxi_GetLight(l, &now, name);
    EXPECT_NEAR(now.direction[1], -1, 1e-5);
    Kxi_SetPartsLightDirection(part, 90, 0, &d); // from straight above: shining down
    EXPECT_NEAR(d.z, -1, 1e-5);
    int32_t count = 0;
    Kxi_GetLinkedPartsLightListNum(part, &count, nullptr);
    EXPECT_EQ(count, 1);
    int32_t rec[4];
    EXPECT_EQ(Kxi_GetLinkedPartsLightList(part, -1, rec, 1), 1);
    EXPECT_EQ(rec[2], l);
    // Clearing the links keeps the part's own light; taking the light away unlinks both sides.
    Kxi_ClearLightPartsLink(part);
    EXPECT_EQ(Kxi_GetPartsLightIndex(part), l);
    Kxi_SetPartsLightIndex(part, -1);
    EXPECT_LT(Kxi_GetPartsLightIndex(part), 0);
    EXPECT_LT(Kxi_GetLightParts(l), 0);
}

// A light part's information gives the light's offset from the part in the display unit of the
// moment; it is kept in millimetres, so a unit changed in between does not move the light.
TEST_F(Engine, APartsLightOffsetIsKeptInMillimetres) {
    struct Row {
        int32_t unit;
        float shown; // -200 mm in that unit
    };
    for (const Row& row : {Row{KX_UNIT_MM, -200}, Row{KX_UNIT_CM, -20}, Row{KX_UNIT_M, -0.2f}}) {
        SCOPED_TRACE(row.unit);
        Kxi_SetUnit(KX_UNIT_MM);
        const int32_t part = Kxi_CreateChildParts(0);
        KxExtendLightInfo info{};
        info.version = 2;
        info.light.location[0] = 150;
        info.light.location[2] = -200;
        info.light.spotAngle = 60;
        info.lightSwitch = 1;
        ASSERT_EQ(Kxi_SetExtendLightInfoEx(part, &info), 0);

        Kxi_SetUnit(row.unit);
        KxExtendLightInfo got{};
        ASSERT_EQ(Kxi_GetExtendLightInfoEx(part, &got), 0);
        EXPECT_FLOAT_EQ(got.light.location[2], row.shown);
        EXPECT_FLOAT_EQ(got.light.location[0], row.shown * -0.75f);
        EXPECT_FLOAT_EQ(got.light.spotAngle, 60) << "only the offset is a length";
        EXPECT_EQ(got.lightSwitch, 1);

        // Written back in that unit, as an editor does: the same millimetres again.
        got.light.location[1] = row.shown; // -200 mm
        ASSERT_EQ(Kxi_SetExtendLightInfoEx(part, &got), 0);
        Kxi_SetUnit(KX_UNIT_MM);
        KxExtendLightInfo mm{};
        ASSERT_EQ(Kxi_GetExtendLightInfoEx(part, &mm), 0);
        EXPECT_NEAR(mm.light.location[1], -200, 1e-3);
        EXPECT_NEAR(mm.light.location[2], -200, 1e-3);
        EXPECT_NEAR(mm.light.location[0], 150, 1e-3);
    }
}
