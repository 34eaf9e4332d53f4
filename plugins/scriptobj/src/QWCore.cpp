/*
 * Holds the state that all script objects share: the count of living ones and the chain of failure
 * texts. Constructors raise the count and the destructor lowers it, while failures travel as
 * ScriptError exceptions. A text enters the chain only through AppendScriptError, so throwing
 * alone does not record it.
 */
#include "scriptobj/QWCore.h"

#include "tlos/acp.h"

#include <cmath>

namespace scriptobj {
namespace detail {
struct ClassState {
    int living = 0;
    std::string errorText;
};
ClassState& State() {
    static ClassState s;
    return s;
}
} // namespace detail

void QWCoord::Normalize() {
    double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    if (len > 1e-9) {
        x = float(x / len);
        y = float(y / len);
        z = float(z / len);
    }
}

std::string Cp(const char* utf8) { return acp::Encode(utf8); }

void RaiseScriptError(const char* utf8) { throw ScriptError{Cp(utf8)}; }
void RaiseScriptErrorBytes(const std::string& cp932) { throw ScriptError{cp932}; }

void AppendScriptError(const std::string& text) {
    std::string& chain = detail::State().errorText;
    if (chain.empty()) {
        chain = text;
    } else {
        chain += "-> ";
        chain += text;
    }
}

const std::string& ScriptErrorText() { return detail::State().errorText; }

QWScriptObject::QWScriptObject() { ++detail::State().living; }
QWScriptObject::QWScriptObject(const QWScriptObject& other) : name_(other.name_) {
    ++detail::State().living;
}
QWScriptObject& QWScriptObject::operator=(const QWScriptObject& other) {
    if (this != &other) name_ = other.name_;
    return *this;
}
QWScriptObject::~QWScriptObject() {
    // The chain lasts only while some script object is alive, so read it before the last one goes.
    if (--detail::State().living == 0) detail::State().errorText.clear();
}
int QWScriptObject::LivingCount() { return detail::State().living; }

} // namespace scriptobj
