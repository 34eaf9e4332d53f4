// A control array: members by a 16-bit index, sparse (arrays may start at 1 and have holes),
// grown and shrunk at run time. A missing member is run-time error 340. T is a QObject
// (widget or menu item); members are owned by their Qt parents, Unload deletes one.
#pragma once

#include "qtforms/rt_error.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

template <class T> class ControlArray {
public:
    using Factory = std::function<T*(int16_t index)>;

    // The array's name; members are named "Name(i)".
    explicit ControlArray(QString name = QString()) : name_(std::move(name)) {}

    // Adds a member created elsewhere (a designed one).
    T* Add(int16_t index, T* control) {
        if (Exists(index))
            throw rt::Error(rt::ErrAlreadyLoaded);
        if (!name_.isEmpty())
            control->setObjectName(MemberName(index));
        members_[index] = control;
        return control;
    }
    // How Load creates a member at run time (a copy of the designed one, connected to the
    // array's handler with its index).
    void SetFactory(Factory f) { factory_ = std::move(f); }

    // Creates a member at run time; error 360 when the index is taken.
    T* Load(int16_t index) {
        if (Exists(index))
            throw rt::Error(rt::ErrAlreadyLoaded);
        if (!factory_)
            throw rt::Error(rt::ErrNoSuchElement);
        return Add(index, factory_(index));
    }
    // Removes and deletes a member; error 340 when there is none.
    void Unload(int16_t index) {
        T* c = &(*this)(index);
        members_.erase(index);
        if constexpr (std::is_base_of_v<QWidget, T>)
            c->hide();
        c->deleteLater();
    }

    T& operator()(int16_t index) const {
        auto it = members_.find(index);
        if (it == members_.end() || it->second.isNull())
            throw rt::Error(
                rt::ErrNoSuchElement,
                QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(index));
        return *it->second;
    }
    bool Exists(int16_t index) const {
        auto it = members_.find(index);
        return it != members_.end() && !it->second.isNull();
    }
    // The lowest and highest index; 0 and -1 for an empty array.
    int16_t LBound() const { return members_.empty() ? 0 : members_.begin()->first; }
    int16_t UBound() const { return members_.empty() ? -1 : members_.rbegin()->first; }
    int Count() const { return static_cast<int>(members_.size()); }
    std::vector<int16_t> Indexes() const {
        std::vector<int16_t> v;
        for (const auto& [i, c] : members_)
            if (!c.isNull())
                v.push_back(i);
        return v;
    }
    QString MemberName(int16_t index) const { return name_ + u'(' + QString::number(index) + u')'; }

private:
    QString name_;
    Factory factory_;
    std::map<int16_t, QPointer<T>> members_;
};
