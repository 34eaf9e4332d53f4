// The common ground of every script object: byte strings, coordinates, the object base with its
// living-object count, and the error chain that the writers build when a save fails.
//
// Names and texts are 8-bit strings in the system code page (CP932), as the scene script stores
// them; callers that hold UTF-8 convert with acp::Encode. Nothing here converts or checks them.
#pragma once

#include <cstdint>
#include <string>

namespace scriptobj {

class QWStream;

// An owned byte string; a new one holds the empty text.
class QWString {
public:
    QWString() = default;
    explicit QWString(const char* text) { SetText(text); }
    void SetText(const char* text) { bytes_ = text ? text : ""; }
    void SetBytes(std::string bytes) { bytes_ = std::move(bytes); }
    // Copies other's text; nothing happens when other is this string or holds no text.
    void Assign(const QWString& other) {
        if (&other == this || other.bytes_.empty()) return;
        bytes_ = other.bytes_;
    }
    std::size_t GetLength() const { return bytes_.size(); }
    const char* GetText() const { return bytes_.c_str(); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

struct QWCoord {
    float x = 0, y = 0, z = 0;
    QWCoord() = default;
    QWCoord(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    // Scales to unit length; vectors of length 1e-9 or less stay as they are.
    void Normalize();
};

// A failure while writing: the message text (CP932 bytes).
struct ScriptError {
    std::string text;
};

// Raises a message given in UTF-8 (the library's fixed texts), encoded to CP932.
[[noreturn]] void RaiseScriptError(const char* utf8);
[[noreturn]] void RaiseScriptErrorBytes(const std::string& cp932);

// The process-wide chain of failure texts, joined by "-> ", innermost cause first.
void AppendScriptError(const std::string& cp932);
const std::string& ScriptErrorText();

class QWScriptObject {
public:
    QWScriptObject();
    QWScriptObject(const QWScriptObject& other);
    QWScriptObject& operator=(const QWScriptObject& other);
    virtual ~QWScriptObject();

    virtual void Write(QWStream& stream) = 0;
    virtual void SetName(const char* text) { name_.SetText(text); }
    virtual void GetName(QWString& out) const { out.Assign(name_); }
    virtual bool IsValid() const { return true; }

    const QWString& name() const { return name_; }
    // The number of script objects alive in this process.
    static int LivingCount();

protected:
    QWString name_;
};

// Runs `body`; a failure raised inside it is appended to the chain and `own` (CP932) is raised
// in its place, so the chain reads from the innermost cause outwards.
template <typename F> void WriteWrapped(const std::string& own, bool appendCaught, F&& body) {
    try {
        body();
    } catch (const ScriptError& e) {
        if (appendCaught) AppendScriptError(e.text);
        RaiseScriptErrorBytes(own);
    }
}

// The CP932 form of one of the library's fixed texts.
std::string Cp(const char* utf8);

} // namespace scriptobj
