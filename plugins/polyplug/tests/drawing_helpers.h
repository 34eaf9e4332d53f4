// Small helpers of the plug-in's tests: a square appended to a drawing, and the living
// primitives of one class in drawing order.
#pragma once

#include <polyplug/polygon.h>
#include <polyplug/primitive_list.h>

#include <vector>

namespace polyplug::test {

inline mdPolygon* AppendSquare(mdPrimitiveList& list, double x, double y, double side,
                               int layer = 1, int group = 0) {
    auto* p = new mdPolygon(0, 0, 0, 1, 0, 0,
                            {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, layer,
                            group);
    mdRect r;
    p->CalcBoundRect(r, nullptr);
    p->SetBoundRect(r);
    list.Append(p);
    return p;
}

template <class T> std::vector<T*> AliveOf(mdPrimitiveList& list) {
    std::vector<T*> out;
    list.ForEachAlive([&](mdPrimitive& p) {
        if (auto* t = dynamic_cast<T*>(&p))
            out.push_back(t);
    });
    return out;
}

} // namespace polyplug::test
