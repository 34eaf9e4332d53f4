// An application with one open document, as the model finds them at run time.
#pragma once

#include "polyplug/model.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace polyplug::test {

class ModelTest : public ::testing::Test {
protected:
    ModelTest() {
        app.SetDocument(&doc);
        mdGroup::SetNextGroupId(1);
        mdGroup::SetCopyMode(0);
    }

    mdPrimitiveList& list() { return doc.m_drawing; }

    // A closed square of side s at (x, y), appended born in the current step.
    mdPolygon* AddSquare(double x, double y, double s, int layer = 1) {
        auto* p = new mdPolygon(0, 1, 0, 0, 0, 0, {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}},
                                layer, 0);
        Finish(p);
        return p;
    }
    mdPolyline* AddLine(std::vector<mdPoint> pts, int layer = 1) {
        auto* p = new mdPolyline(0, 1, 0, pts, layer, 0);
        Finish(p);
        return p;
    }
    void Finish(mdPrimitive* p) {
        mdRect r;
        p->CalcBoundRect(r, nullptr);
        p->SetBoundRect(r);
        p->SetBorn(list());
        list().Append(p);
    }
    std::vector<mdPrimitive*> Alive() {
        std::vector<mdPrimitive*> out;
        list().ForEachAlive([&](mdPrimitive& p) { out.push_back(&p); });
        return out;
    }

    CPolyplugApp app;
    CPolyplugDoc doc;
};

} // namespace polyplug::test
