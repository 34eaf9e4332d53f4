// Undo without copies: every model object carries the generation it was born in and the last
// generation it was alive in; its owning list carries the generation shown and the newest one.
// Commands never edit objects in place: they open a generation, stamp what they create as born
// and kill what they replace, and undo and redo only move the list's current generation.
#pragma once

#include <classlib/object.h>

#include <cstddef>
#include <cstdint>
#include <list>

namespace polyplug {

class mdDataList;

class mdData : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdData() = default;
    mdData(const mdData&) = default;
    mdData& operator=(const mdData&) = default;
    ~mdData() override = default;

    // Writes nothing; loading makes the object alive in every generation.
    void Serialize(classlib::CArchive& ar) override;

    bool IsAlive(const mdDataList& list) const;
    void SetBorn(const mdDataList& list);
    virtual void Kill(mdDataList& list);
    virtual void ReviveAfter(const mdDataList& list);
    virtual void DropIfUnborn(const mdDataList& list);
    virtual void ResetGeneration(const mdDataList& list);
    virtual void DataHook(int a, int b, int c, int d, int e);

    std::uint32_t GetBorn() const { return born_; }
    std::uint32_t GetDied() const { return died_; }

private:
    std::uint32_t born_ = 0;
    std::uint32_t died_ = 0xFFFFFFFFu;
};

// An owning list of model objects in drawing order with the two generation counters.
class mdDataList : public classlib::CObject {
public:
    using Position = std::list<mdData*>::iterator;

    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdDataList() = default;
    mdDataList(const mdDataList&) = delete;
    mdDataList& operator=(const mdDataList&) = delete;
    ~mdDataList() override;

    // The object count, then each object record; the counters are not stored.
    void Serialize(classlib::CArchive& ar) override;

    virtual void AppendList(std::list<mdData*>& objects);
    virtual void AppendDataList(mdDataList& other);
    virtual void AppendObject(mdData* obj);
    virtual void CallDataHook(int a, int b);

    std::uint32_t GetCurrentGeneration() const { return current_; }
    std::uint32_t GetNewestGeneration() const { return newest_; }
    bool CanUndo() const { return current_ != 0; }
    bool CanRedo() const { return current_ < newest_; }
    bool Undo();
    bool Redo();
    void NewGeneration();
    void Compact();
    void ResetGenerations() { current_ = newest_ = 0; }
    void CopyGenerations(const mdDataList& other);
    void StampAllBorn(const mdDataList& target);

    // Iteration in list order; the count includes dead objects.
    Position GetHeadPosition() { return objects_.begin(); }
    Position GetTailPosition();
    bool IsEnd(Position pos) const { return pos == objects_.end(); }
    mdData* GetNext(Position& pos);
    mdData* GetPrev(Position& pos);
    std::size_t GetCount() const { return objects_.size(); }
    const std::list<mdData*>& Objects() const { return objects_; }

    // Empties the list without deleting the objects.
    void RemoveAll() { objects_.clear(); }
    void DeleteAll();

protected:
    // The class every object of a stored list must have.
    virtual const classlib::CRuntimeClass* ElementClass() const { return &mdData::runtimeClass; }

    std::list<mdData*> objects_;

private:
    std::uint32_t current_ = 0;
    std::uint32_t newest_ = 0;
};

} // namespace polyplug
