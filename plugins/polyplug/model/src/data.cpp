/*
 * Keeps a list of owned objects whose visibility depends on a generation number, which gives undo
 * and redo without copying objects. An object is visible from its born to its died generation;
 * Undo and Redo merely move the current number. NewGeneration opens a step, after which SetBorn
 * and Kill stamp the objects that the step adds or removes. Compact ends the history by deleting
 * what is not visible.
 */
#include "polyplug/data.h"

#include "polyplug/errors.h"

#include <classlib/archive.h>

#include <memory>
#include <unordered_set>

namespace polyplug {

using classlib::CArchive;
using classlib::CArchiveException;
using classlib::CRuntimeClass;
using classlib::VERSIONABLE_SCHEMA;

const CRuntimeClass mdData::runtimeClass =
    CRuntimeClass::Make<mdData>("mdData", VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

const CRuntimeClass mdDataList::runtimeClass = CRuntimeClass::Make<mdDataList>(
    "mdDataList", VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

void mdData::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        // The lifetime is not read from the archive: a loaded object counts as visible in the
        // whole generation range.
        born_ = 0;
        died_ = 0xFFFFFFFFu;
    }
}

bool mdData::IsAlive(const mdDataList& list) const {
    const std::uint32_t g = list.GetCurrentGeneration();
    // Both ends are included: born 2 and died 4 means visible at 2, 3 and 4.
    return born_ <= g && g <= died_;
}

void mdData::SetBorn(const mdDataList& list) {
    born_ = list.GetNewestGeneration();
    died_ = 0xFFFFFFFFu;
}

void mdData::Kill(mdDataList& list) {
    // The object stays visible up to the generation before the newest. With newest at 5, died
    // becomes 4, so one Undo shows it again. Call NewGeneration first, so that there is an earlier
    // generation to return to.
    died_ = list.GetNewestGeneration() - 1;
}

void mdData::ReviveAfter(const mdDataList& list) {
    // Cancels a removal that belongs to undone steps. An object killed in generation 4 has died 3;
    // branching off at current 3 makes it live on.
    if (died_ >= list.GetCurrentGeneration())
        died_ = 0xFFFFFFFFu;
}

void mdData::DropIfUnborn(const mdDataList& list) {
    // An object added in an undone step gets a born number beyond normal reach, so it stays hidden
    // when the generation numbers are used again.
    if (list.GetCurrentGeneration() < born_)
        born_ = 0xFFFFFFFFu;
}

void mdData::ResetGeneration(const mdDataList&) {
    born_ = 0;
    died_ = 0xFFFFFFFFu;
}

void mdData::DataHook(int, int, int, int, int) {}

mdDataList::~mdDataList() {
    DeleteAll();
}

void mdDataList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(objects_.size());
        for (const mdData* obj : objects_)
            ar.WriteObject(obj);
        return;
    }
    // Every object record takes at least its two-byte tag.
    const std::size_t n = ar.ReadCount(2);
    // Starting with the objects already held also catches a duplicate when loading into a list
    // that is not empty.
    std::unordered_set<const classlib::CObject*> seen(objects_.begin(), objects_.end());
    for (std::size_t i = 0; i < n; ++i) {
        classlib::CObject* obj = ar.ReadObject(ElementClass());
        // The list owns its objects, so neither a missing one nor one listed twice may enter.
        if (!obj)
            throw CArchiveException(CArchiveException::badClass, "null object in a list");
        if (!seen.insert(obj).second)
            throw CArchiveException(CArchiveException::badIndex, "object listed twice");
        // The cast relies on ElementClass naming a class derived from mdData.
        AppendObject(static_cast<mdData*>(obj));
    }
}

void mdDataList::AppendList(std::list<mdData*>& objects) {
    for (mdData* obj : objects)
        objects_.push_back(obj);
}

void mdDataList::AppendDataList(mdDataList& other) {
    // Copies the pointers, not the objects, and leaves the other list unchanged.
    for (mdData* obj : other.objects_)
        objects_.push_back(obj);
}

void mdDataList::AppendObject(mdData* obj) {
    objects_.push_back(obj);
}

void mdDataList::CallDataHook(int a, int b) {
    for (mdData* obj : objects_)
        if (obj->IsAlive(*this))
            obj->DataHook(a, b, 0, 0, -1);
}

bool mdDataList::Undo() {
    if (current_ == 0)
        return false;
    --current_;
    return true;
}

bool mdDataList::Redo() {
    if (current_ >= newest_)
        return false;
    ++current_;
    return true;
}

void mdDataList::NewGeneration() {
    if (current_ < newest_) {
        // The loop must run before current_ changes, as both calls compare against it. With
        // current 3 and newest 5, generations 4 and 5 are discarded and the new step becomes 4.
        for (mdData* obj : objects_) {
            obj->ReviveAfter(*this);
            obj->DropIfUnborn(*this);
        }
        current_ = newest_ = current_ + 1;
    } else {
        current_ = newest_ = newest_ + 1;
    }
}

// Survivors are reset to the full range before the counters are reset, so they stay visible under
// the new numbering. Deleted objects cannot come back through Undo.
void mdDataList::Compact() {
    for (auto it = objects_.begin(); it != objects_.end();) {
        if ((*it)->IsAlive(*this)) {
            (*it)->ResetGeneration(*this);
            ++it;
        } else {
            delete *it;
            it = objects_.erase(it);
        }
    }
    ResetGenerations();
}

void mdDataList::CopyGenerations(const mdDataList& other) {
    current_ = other.current_;
    newest_ = other.newest_;
}

void mdDataList::StampAllBorn(const mdDataList& target) {
    for (mdData* obj : objects_)
        obj->SetBorn(target);
}

mdDataList::Position mdDataList::GetTailPosition() {
    return objects_.empty() ? objects_.end() : std::prev(objects_.end());
}

mdData* mdDataList::GetNext(Position& pos) {
    if (pos == objects_.end())
        throw CInvalidArgException("mdDataList::GetNext past the end");
    return *pos++;
}

mdData* mdDataList::GetPrev(Position& pos) {
    if (pos == objects_.end())
        throw CInvalidArgException("mdDataList::GetPrev past the head");
    mdData* obj = *pos;
    // The end position marks exhaustion in both directions, so a backward walk also stops at
    // end().
    pos = pos == objects_.begin() ? objects_.end() : std::prev(pos);
    return obj;
}

void mdDataList::DeleteAll() {
    // Deleting may not reach back into the list, so it is emptied first.
    std::list<mdData*> doomed;
    doomed.swap(objects_);
    for (mdData* obj : doomed)
        delete obj;
}

} // namespace polyplug
