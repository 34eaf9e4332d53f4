// How the forms connect their controls' events: each handler runs under an error place named
// after the form and the event ("Lit_MainForm2.RefCmd_Click").
#pragma once

#include <qtforms/rt_trap.h>

#include <QObject>
#include <QString>

namespace tessaline {

// on(sender, signal, "Form.Event", handler) connects the signal to the handler for as long as
// `form` lives.
inline auto EventConnector(const QObject* form) {
    return [form](auto* sender, auto signal, const char* place, auto handler) {
        rt::Connect(sender, signal, form, QString::fromLatin1(place), handler);
    };
}

} // namespace tessaline
