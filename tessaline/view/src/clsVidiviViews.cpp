/*
 * Keeps an ordered list of saved camera views in the program's view state and puts them into the
 * engine on request. Adding and looking up touch only the list; CreateViews asks the engine for a
 * view for each entry that has none and keeps the handle in the entry, and DeleteViews removes
 * those views by the same handles. A negative handle means that the entry has no engine view.
 * Clear only empties the list, so DeleteViews has to come first while the handles are still known.
 */
#include "view/clsVidiviViews.h"

#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>

#include <algorithm>
#include <vector>

namespace tessaline::clsVidiviViews {

struct ViewsValues {
    std::vector<View> m_VidiviViews;
};

namespace {
ViewsValues& Views() {
    auto& held = tessaline::View().VidiviViews;
    if (!held) [[unlikely]] {
        // The holder is filled before Class_Initialize runs because that calls Views() again: the
        // inner call finds it set and returns, where an empty one would recurse without end.
        held.reset(new ViewsValues());
        Class_Initialize(); // the list starts as its class does when it is made
    }
    return *held;
}

constexpr int32_t kCameraList = 1;

bool InRange(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(Views().m_VidiviViews.size());
}

void CopyOut(const View& v, float position[3], float direction[3], float& fovy, float& bank,
             float& dist, QString& name) {
    std::copy(v.position, v.position + 3, position);
    std::copy(v.direction, v.direction + 3, direction);
    fovy = v.fovy;
    bank = v.bank;
    dist = v.dist;
    name = v.name;
}
} // namespace

void Class_Initialize() {
    Views().m_VidiviViews.clear();
}

void Clear() {
    Views().m_VidiviViews.clear();
}

// Ids are not checked for duplicates: of two entries with the same id, GetViewById returns the one
// added first.
void Add(int32_t id, const float position[3], const float direction[3], float fovy, float bank,
         float dist, const QString& name) {
    View v;
    v.id = id;
    std::copy(position, position + 3, v.position);
    std::copy(direction, direction + 3, v.direction);
    v.fovy = fovy;
    v.bank = bank;
    v.dist = dist;
    v.name = name;
    Views().m_VidiviViews.push_back(v);
}

int32_t Count() {
    return static_cast<int32_t>(Views().m_VidiviViews.size());
}

bool Contains(int32_t id) {
    return std::any_of(Views().m_VidiviViews.begin(), Views().m_VidiviViews.end(),
                       [id](const View& v) { return v.id == id; });
}

bool GetViewAt(int32_t index, int32_t& id, float position[3], float direction[3], float& fovy,
               float& bank, float& dist, QString& name) {
    // A failed lookup leaves all the output arguments as the caller had them.
    if (!InRange(index))
        return false;
    const View& v = Views().m_VidiviViews[static_cast<size_t>(index)];
    id = v.id;
    CopyOut(v, position, direction, fovy, bank, dist, name);
    return true;
}

bool GetViewById(int32_t id, float position[3], float direction[3], float& fovy, float& bank,
                 float& dist, QString& name) {
    for (const View& v : Views().m_VidiviViews)
        if (v.id == id) {
            CopyOut(v, position, direction, fovy, bank, dist, name);
            return true;
        }
    return false;
}

void GetViewNameAt(int32_t index, QString& name, bool& found) {
    found = InRange(index);
    if (found)
        name = Views().m_VidiviViews[static_cast<size_t>(index)].name;
}

// Gives -1 for an index outside the list; an entry without an engine view gives its negative
// handle, so callers test for below zero.
int32_t EngineViewAt(int32_t index) {
    return InRange(index) ? Views().m_VidiviViews[static_cast<size_t>(index)].view : -1;
}

void CreateViews() {
    for (View& v : Views().m_VidiviViews) {
        if (v.view >= 0)
            continue;
        v.view = Kxi_CreateView(kCameraList);
        // A failed creation leaves the handle negative, so the next CreateViews tries this entry
        // again.
        if (v.view < 0)
            continue;
        QW_UTIL::Vector3D eye{v.position[0], v.position[1], v.position[2]};
        QW_UTIL::Vector3D direction{v.direction[0], v.direction[1], v.direction[2]};
        float dist = v.dist;
        QW_UTIL::SetViewByDirection(kCameraList, v.view, eye, direction, v.fovy, v.bank, dist,
                                    v.name.toStdString());
    }
}

void DeleteViews() {
    // The engine renumbers the views behind a deleted one, so the highest goes first and the
    // handles still to delete stay valid.
    std::vector<View*> made;
    for (View& v : Views().m_VidiviViews)
        if (v.view >= 0)
            made.push_back(&v);
    // Only the pointers are sorted, so the entries keep their indexes. Handles 2, 5 and 3 are
    // deleted as 5, 3, 2.
    std::sort(made.begin(), made.end(),
              [](const View* a, const View* b) { return a->view > b->view; });
    for (View* v : made) {
        Kxi_DeleteView(kCameraList, v->view);
        v->view = -1;
    }
}

} // namespace tessaline::clsVidiviViews

template <>
void tessaline::StateDeleter<tessaline::clsVidiviViews::ViewsValues>::operator()(
    tessaline::clsVidiviViews::ViewsValues* p) const {
    delete p;
}
