// The owners of state: a window's per-subsystem state (SubsystemState<T>, held by the form) and
// a folder's program-wide values (FolderState<T>, kept for the whole run).
#pragma once

#include <memory>
#include <new>

namespace tessaline {

// Deleter of a subsystem's state; the owning subsystem defines
//   template <> void StateDeleter<Its>::operator()(Its* p) const { delete p; }
template <class T> struct StateDeleter { void operator()(T* p) const; };
template <class T> using SubsystemState = std::unique_ptr<T, StateDeleter<T>>;

// The values one source file keeps to itself, held by its folder's state object so that the
// folder's reset drops them too; the file defines T and makes them on first use with this.
template <class T> T& Made(SubsystemState<T>& held) {
    if (!held) [[unlikely]]
        held.reset(new T()); // value-initialised, as the file's variables were
    return *held;
}

// A folder's program-wide values: one struct of that folder, made on first use. It does not
// live in the main window: the values are read before the window is made (the command mode is
// 99 through the start-up), after it is unloaded, and by programs and tests that never make it,
// and a reading must not make the window. The accessor costs a load and a test.
template <class T> struct FolderState {
    static T& Get() {
        if (!held) [[unlikely]]
            held.reset(new T()); // value-initialised: a value without an initialiser is 0
        return *held;
    }
    // Back to the values the program starts with, in place: what keeps a pointer or a
    // reference to one of the values still reaches it.
    static void Reset() {
        if (!held)
            return;
        T* p = held.get();
        p->~T();
        ::new (p) T();
    }
    static inline SubsystemState<T> held;
};

} // namespace tessaline
