// What crosses between processes: the bytes of a call and of its reply, and the entry files of
// the running-object table, each read from what another process wrote.
#pragma once

#include "automation/automation.h"

#include <QByteArray>

#include <vector>

namespace platform::automation::wire {

QByteArray EncodeCall(const std::vector<Variant>& args);
// The arguments of a call as its object takes them: S_OK, DISP_E_BADPARAMCOUNT (no arguments
// then) or DISP_E_TYPEMISMATCH (none either).
int32_t DecodeCall(const QByteArray& payload, std::vector<Variant>& args);

QByteArray EncodeReply(const Variant& result, const std::vector<Variant>& args);
// A reply as the caller takes it: its by-reference arguments filled, the result set; false when
// the reply is damaged or answers another number of arguments.
bool DecodeReply(const QByteArray& payload, std::vector<Variant>& args, Variant& result);

QByteArray EncodeEntry(const RunningEntry& e);
// One entry file: class id, display name, endpoint and process id a line each; false when the
// file holds fewer lines.
bool DecodeEntry(const QByteArray& text, RunningEntry& e);

} // namespace platform::automation::wire
