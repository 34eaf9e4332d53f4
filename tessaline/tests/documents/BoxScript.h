// The scene script a test plug-in or wizard writes: one part (`name`) holding a box of w x d x h
// metres.
#pragma once

#include <scriptobj/scriptobj.h>

#include <QByteArray>

namespace tessaline::testing_docs {

inline QByteArray BoxScript(float w = 1, float d = 1, float h = 1, const char* name = "box") {
    scriptobj::QWScene s;
    scriptobj::QWFrame root;
    root.SetName(name);
    scriptobj::QWMesh box;
    const float c[8][3] = {{0, 0, 0}, {w, 0, 0}, {w, d, 0}, {0, d, 0},
                           {0, 0, h}, {w, 0, h}, {w, d, h}, {0, d, h}};
    for (auto& v : c)
        box.AddVertex(v[0], v[1], v[2]);
    const uint16_t faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                  {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (auto& face : faces)
        box.AddPolygon(4, face, nullptr);
    root.AddShape(box);
    s.SetRootFrame(root);
    scriptobj::QWMemoryStream out(true);
    s.Write(out);
    return QByteArray::fromStdString(out.bytes());
}

} // namespace tessaline::testing_docs
