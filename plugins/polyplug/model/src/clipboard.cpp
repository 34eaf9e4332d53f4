/*
 * Turns the selection into a self-contained byte payload and merges such a payload back into a
 * drawing or a paste buffer. Parts and coloured primitives refer to tables by index, so the
 * payload carries the used table entries and its own numbering, and loading maps those numbers to
 * positions in the receiving tables. Loading runs in a fixed order: read everything, plan the
 * master positions, check the parts, and only then change the document. The clipboard functions at
 * the end wrap the same exchange in a Qt MIME entry.
 */
#include "polyplug/clipboard.h"

#include "polyplug/app.h"
#include "polyplug/ceiling.h"
#include "polyplug/color.h"
#include "polyplug/errors.h"
#include "polyplug/floor.h"
#include "polyplug/group.h"
#include "polyplug/part.h"
#include "polyplug/part_master.h"
#include "polyplug/pillar.h"
#include "polyplug/primitive_list.h"
#include "polyplug/wall.h"

#include <classlib/archive.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace polyplug {

using classlib::CArchive;
using classlib::CArchiveException;

const char* const kNativeClipboardFormat = "YB_Native";

namespace {

// From version 2 on, the object count and the bounds follow the kind; the loader skips both for a
// lower version.
constexpr std::int32_t kPayloadVersion = 2;
// The writing program's module handle; readers ignore it.
constexpr std::int32_t kModuleHandle = 0x00400000;

template <class T> T* As(mdPrimitive* p) {
    // Gives null for a null pointer or another class, so callers can test and cast in one step.
    return p && p->IsKindOf(&T::runtimeClass) ? static_cast<T*>(p) : nullptr;
}

// The colour indexes a primitive carries into the application's list (ceilings keep theirs).
std::vector<std::int32_t*> ColorIndexes(mdPrimitive* p) {
    if (auto* f = As<mdFloor>(p))
        return {&f->m_color1, &f->m_color2};
    if (auto* pl = As<mdPillar>(p))
        return {&pl->m_color};
    if (auto* w = As<mdWall>(p))
        return {&w->m_innerColor, &w->m_outerColor};
    return {};
}

// Old index → payload number, for the entries the selection uses, numbered in table order.
std::map<int, int> Numbering(const std::set<int>& used, int tableSize) {
    // With used indexes 2, 4 and 9 and a table of 5, index 2 becomes 0, 4 becomes 1, and 9 is
    // dropped. The set iterates in ascending order, so numbers rise with the indexes.
    std::map<int, int> out;
    int next = 0;
    for (int i : used)
        if (i >= 0 && i < tableSize)
            out[i] = next++;
    return out;
}

// Owns one top-level object until it is handed to the target list; the members stay empty unless
// the object is a group.
struct ReadObjectEntry {
    std::unique_ptr<mdPrimitive> top;
    std::vector<std::unique_ptr<mdPrimitive>> members;
};

} // namespace

// Saves or loads depending on the archive's direction. The result is true only when a loaded
// payload went into the paste buffer; saving and pasting into this list both give false.
bool mdPrimitiveList::ExchangeClipboard(CArchive& ar, int mode, const mdPoint* point,
                                        mdPrimitiveList* pasteBuffer, mdPoint* anchor) {
    CPolyplugApp* app = CPolyplugApp::GetApp();
    CPolyplugDoc* doc = CurrentDocument();
    if (ar.IsStoring()) {
        // The selection's top-level primitives and, for groups, their living members.
        std::vector<mdPrimitive*> tops;
        std::map<mdPrimitive*, std::vector<mdPrimitive*>> members;
        ForEachAlive([&](mdPrimitive& p) {
            // Group members are left out here, because they are written behind their group and
            // would otherwise appear twice.
            if (p.IsSelected() && !p.IsInGroupMember())
                tops.push_back(&p);
        });
        for (mdPrimitive* t : tops) {
            if (!As<mdGroup>(t))
                continue;
            ForEachAlive([&](mdPrimitive& p) {
                // Membership is the shared group number, so the members are found by searching the
                // whole list for the group's number.
                if (!As<mdGroup>(&p) && p.GetGroup() == t->GetGroup())
                    members[t].push_back(&p);
            });
        }
        std::set<int> usedMasters, usedColors;
        auto collect = [&](mdPrimitive* p) {
            if (auto* part = As<mdPart>(p))
                usedMasters.insert(part->m_masterIndex);
            for (std::int32_t* c : ColorIndexes(p))
                usedColors.insert(*c);
        };
        for (mdPrimitive* t : tops) {
            collect(t);
            for (mdPrimitive* m : members[t])
                collect(m);
        }
        // Without a document or application the count is 0, the numbering comes out empty, and the
        // writing loops below never reach the null pointer.
        const int masterCount = doc ? doc->m_partMasters.GetSize() : 0;
        const int colorCount = app ? app->GetColorArray().GetSize() : 0;
        const std::map<int, int> masterNumbers = Numbering(usedMasters, masterCount);
        const std::map<int, int> colorNumbers = Numbering(usedColors, colorCount);

        mdRect bounds;
        const int selected = GetSelectedBoundsEx(bounds, nullptr);
        if (selected == 0)
            bounds = mdRect();
        ar << kPayloadVersion << kModuleHandle << std::int32_t(0) << std::int32_t(mode)
           << std::int32_t(selected) << bounds.left << bounds.bottom << bounds.right << bounds.top;
        if (mode == 3) {
            const mdPoint a = point ? *point : mdPoint();
            // The anchor is present for kind 3 only, and a missing point is written as a default
            // one so that the layout stays the same.
            ar << a.x << a.y;
        }
        ar << static_cast<std::int32_t>(masterNumbers.size());
        // The map runs in ascending index order, the order in which the numbers were given, so the
        // n-th record written is number n.
        for (const auto& [index, number] : masterNumbers)
            ar.WriteObject(doc->m_partMasters.GetAt(index));
        ar << static_cast<std::int32_t>(colorNumbers.size());
        for (const auto& [index, number] : colorNumbers)
            ar.WriteObject(&app->GetColorArray().GetAt(index));
        ar << static_cast<std::int32_t>(tops.size());

        // Clones carry the payload's numbers; they live only while the payload is written.
        std::vector<std::unique_ptr<mdPrimitive>> clones;
        auto write = [&](mdPrimitive* p) {
            // Renumbering must not touch the drawing, so only objects without table indexes are
            // written directly.
            const bool renumber = As<mdPart>(p) || !ColorIndexes(p).empty();
            if (!renumber) {
                ar.WriteObject(p);
                return;
            }
            clones.emplace_back(p->Clone());
            mdPrimitive* c = clones.back().get();
            if (auto* part = As<mdPart>(c)) {
                const auto it = masterNumbers.find(part->m_masterIndex);
                // An index without a payload number stays as it is; the loader passes numbers
                // beyond its payload masters through unchanged too.
                if (it != masterNumbers.end())
                    part->m_masterIndex = it->second;
            }
            for (std::int32_t* index : ColorIndexes(c)) {
                const auto it = colorNumbers.find(*index);
                if (it != colorNumbers.end())
                    *index = it->second;
            }
            ar.WriteObject(c);
        };
        for (mdPrimitive* t : tops) {
            if (As<mdGroup>(t)) {
                clones.emplace_back(t->Clone());
                ar.WriteObject(clones.back().get());
                for (mdPrimitive* m : members[t])
                    write(m);
                // A null object closes the group's member list; without it the reader would take
                // the next top-level objects for members.
                ar.WriteObject(nullptr);
            } else {
                write(t);
            }
        }
        return false;
    }

    // Loading: the whole payload is read before anything changes, so a damaged or foreign
    // payload leaves the drawing, the master table and the colour list as they were.
    std::int32_t version, handle, reserved, kind;
    ar >> version >> handle >> reserved >> kind;
    mdRect bounds;
    if (version >= 2) {
        std::int32_t count;
        ar >> count >> bounds.left >> bounds.bottom >> bounds.right >> bounds.top;
    }
    mdPoint offset;
    // In mode 7 the payload is centred on the point: bounds centred at (100, 50) and a point at
    // (300, 300) give an offset of (200, 250). In other modes the point is itself the offset.
    if (point)
        offset = mode == 7 ? *point - bounds.CenterPoint() : *point;
    mdPoint payloadAnchor;
    mdPrimitiveList* target = this;
    bool toBuffer = false;
    if (kind == 3) {
        // The anchor is read whether or not there is a buffer, since the counts that follow would
        // otherwise be read from the wrong place. Objects bound for the buffer keep their stored
        // coordinates.
        ar >> payloadAnchor.x >> payloadAnchor.y;
        if (pasteBuffer) {
            target = pasteBuffer;
            offset = mdPoint();
            toBuffer = true;
        }
    }
    auto readCount = [&](const char* what) {
        std::int32_t n;
        ar >> n;
        // Every record takes at least its two-byte tag.
        if (n < 0 || static_cast<std::size_t>(n) > ar.Remaining() / 2)
            throw CArchiveException(CArchiveException::endOfFile, what);
        return n;
    };
    std::vector<std::unique_ptr<mdPartMaster>> masters;
    for (std::int32_t i = 0, m = readCount("master count"); i < m; ++i) {
        masters.emplace_back(ar.ReadObjectAs<mdPartMaster>());
        if (!masters.back())
            throw CArchiveException(CArchiveException::badClass, "null part master");
    }
    std::vector<std::unique_ptr<mdColor>> colors;
    for (std::int32_t i = 0, k = readCount("colour count"); i < k; ++i) {
        colors.emplace_back(ar.ReadObjectAs<mdColor>());
        if (!colors.back())
            throw CArchiveException(CArchiveException::badClass, "null colour");
    }
    // A payload object stored twice would be owned twice: the archive hands back the first.
    std::set<const mdPrimitive*> seen;
    auto readPrimitive = [&]() -> mdPrimitive* {
        mdPrimitive* p = mdPrimitive::ReadPrimitive(ar);
        if (p && !seen.insert(p).second)
            throw CArchiveException(CArchiveException::badIndex, "object stored twice");
        return p;
    };
    std::vector<ReadObjectEntry> objects;
    for (std::int32_t i = 0, n = readCount("object count"); i < n; ++i) {
        ReadObjectEntry entry;
        entry.top.reset(readPrimitive());
        if (!entry.top)
            throw CArchiveException(CArchiveException::badClass, "null primitive");
        if (As<mdGroup>(entry.top.get())) {
            while (!ar.AtEnd()) {
                // A null object ends the group, as does the end of the data.
                std::unique_ptr<mdPrimitive> member(readPrimitive());
                if (!member)
                    break;
                entry.members.push_back(std::move(member));
            }
        }
        objects.push_back(std::move(entry));
    }

    // Where each payload master lands: an equal one of the table, or a new position.
    // Without a document there is no table to receive masters.
    if (!doc)
        masters.clear();
    const int tableSize = doc ? doc->m_partMasters.GetSize() : 0;
    std::vector<int> masterIndex(masters.size());
    int added = 0;
    for (std::size_t i = 0; i < masters.size(); ++i) {
        // The document is not null here: without one the masters were cleared and the loop does
        // not run.
        int found = doc->m_partMasters.FindSame(*masters[i]);
        // Looks for an equal master earlier in the payload that is itself new to the table. With 4
        // table entries, a new master gets position 4, and a later equal one is mapped to 4 as
        // well instead of 5.
        for (std::size_t j = 0; found < 0 && j < i; ++j)
            if (masterIndex[j] >= tableSize && masters[j]->IsSame(*masters[i]))
                found = masterIndex[j];
        masterIndex[i] = found >= 0 ? found : tableSize + added++;
    }
    auto mappedMaster = [&](std::int32_t number) {
        // Numbers outside the payload's masters pass through and count as positions in the
        // receiving table; the check below rejects those that don't fit.
        return number >= 0 && static_cast<std::size_t>(number) < masters.size()
                   ? masterIndex[static_cast<std::size_t>(number)]
                   : number;
    };
    // Has to run before the apply step, because raising the error later would leave a half-merged
    // document. Without a document the limit is 0, so a payload containing any part is refused.
    auto checkPart = [&](mdPrimitive* p) {
        if (auto* part = As<mdPart>(p)) {
            const int index = mappedMaster(part->m_masterIndex);
            if (index < 0 || index >= tableSize + added)
                throw CInvalidArgException("part master " + std::to_string(index) +
                                           " outside the table");
        }
    };
    for (const ReadObjectEntry& e : objects) {
        checkPart(e.top.get());
        for (const auto& m : e.members)
            checkPart(m.get());
    }

    // Apply.
    for (auto& m : masters)
        doc->AddPartMaster(m.release());
    std::vector<int> colorIndex;
    // Reuses an equal entry or appends a copy, and notes the resulting position for each payload
    // number. Without an application the list stays empty and colour indexes are kept as read.
    if (app) {
        mdColorArray& table = app->GetColorArray();
        for (const auto& c : colors) {
            int found = table.Find(*c);
            if (found < 0)
                found = table.AddCopy(*c);
            colorIndex.push_back(found);
        }
    }
    // Runs after the tables have grown, since the master pointer is fetched from the table at the
    // mapped position.
    auto remap = [&](mdPrimitive* p) {
        if (auto* part = As<mdPart>(p)) {
            part->m_masterIndex = mappedMaster(part->m_masterIndex);
            part->SetMaster(doc ? doc->m_partMasters.GetAt(part->m_masterIndex) : nullptr);
        }
        for (std::int32_t* index : ColorIndexes(p))
            if (*index >= 0 && static_cast<std::size_t>(*index) < colorIndex.size())
                *index = colorIndex[static_cast<std::size_t>(*index)];
    };
    // Concerns this list's own generation, so filling a paste buffer leaves it alone.
    if (!toBuffer)
        NewGeneration();
    bool first = true;
    for (ReadObjectEntry& e : objects) {
        mdPrimitive* top = e.top.get();
        remap(top);
        if (auto* group = As<mdGroup>(top)) {
            // Stored group numbers may already be in use in the target, so each group gets a new
            // one: if the next is 12, two pasted groups become 12 and 13 and the counter ends at
            // 14.
            const int number = mdGroup::GetNextGroupId();
            group->SetGroup(number);
            group->SetList(target);
            // Members join the target list under the new number before the group is offset and
            // measured below, and the group already points to that list.
            for (auto& m : e.members) {
                mdPrimitive* member = m.release();
                remap(member);
                member->SetGroup(number);
                mdRect r;
                member->CalcBoundRect(r, nullptr);
                member->SetBoundRect(r);
                member->SetBorn(*target);
                target->AppendObject(member);
            }
            mdGroup::SetNextGroupId(number + 1);
        }
        top->Offset(offset);
        // The first top-level object gets the marked selection and the others the unmarked one.
        if (first)
            top->SelectMarked();
        else
            top->SelectUnmark();
        first = false;
        mdRect r;
        top->CalcBoundRect(r, nullptr);
        top->SetBoundRect(r);
        top->SetBorn(*target);
        // Ownership passes from the entry to the target list at this point.
        target->AppendObject(e.top.release());
    }
    // The caller's anchor is written only for a buffer load, otherwise it keeps its value.
    if (toBuffer && anchor)
        *anchor = payloadAnchor;
    return toBuffer;
}

QString NativeClipboardMimeType() {
    // The format's own name is the type, as the plug-in's view and every other reader of the
    // payload name it.
    return QString::fromLatin1(kNativeClipboardFormat);
}

void WriteNativeClipboard(mdPrimitiveList& list, int kind) {
    CArchive ar;
    // No point is passed, so a kind 3 payload written here carries a default anchor.
    list.ExchangeClipboard(ar, kind, nullptr, nullptr, nullptr);
    auto* data = new QMimeData;
    data->setData(NativeClipboardMimeType(), QByteArray::fromStdString(ar.TakeData()));
    // The clipboard takes ownership of the MIME data, which is why it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

// Tests only that the format is offered; the payload itself is not read or checked.
bool HasNativeClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(NativeClipboardMimeType());
}

// True means a payload was present and read, not that it went into the buffer; the exchange's own
// result is dropped. Errors raised by a damaged payload pass through to the caller.
bool ReadNativeClipboard(mdPrimitiveList& list, int mode, const mdPoint* point,
                         mdPrimitiveList* pasteBuffer, mdPoint* anchor) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(NativeClipboardMimeType()))
        return false;
    const std::string bytes = data->data(NativeClipboardMimeType()).toStdString();
    CArchive ar(bytes);
    list.ExchangeClipboard(ar, mode, point, pasteBuffer, anchor);
    return true;
}

} // namespace polyplug
