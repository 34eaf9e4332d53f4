/*
 * Reads and writes compound documents through libgsf, as a tree of storages that hold streams. An
 * object has one root, a stack of opened sub-storages and at most one open stream; names are
 * resolved in the storage on top of the stack, or in the root when the stack is empty. A document
 * is either read, which needs the read-only flag, or built anew, and writing_ tells the two apart.
 * Nodes own the libgsf objects and close them when destroyed, so the order of release matters. A
 * document built in memory reaches the caller's vector in Close.
 */
#include "dlgkit/mdStorageFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-utils.h>

#include <sys/stat.h>

#include <mutex>
#include <set>
#include <string>

namespace dlgkit {

namespace {
// Failing calls that go through Fail leave one of these in last_ and return 0, while success is
// returned as 1, so kOk is never a return value to test for.
enum : int {
    kOk = 0,
    kFailed = -1,       // the storage layer refused
    kNotFound = -2,     // no such element
    kAccess = -3,       // the mode does not allow it
    kBadName = -4,      // name too long or empty
    kTooDeep = -5,      // depth limit
    kNoStorage = -6,    // nothing open
    kNotSupported = -7, // write access to an existing file
    kExists = -8,       // an element of that name is already in the storage
};

// Element names of one storage compare without regard to ASCII case, as the format has them.
std::string NameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return key;
}

void InitGsfOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged document is ordinary input here: its complaints are answered by 0.
        auto quiet = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
        // The handlers belong to the process, so messages of these domains are silenced for other
        // users of libgsf in the program as well.
        for (const char* domain : {"libgsf", "libgsf:msole", "libgsf:utils"})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL), quiet, nullptr);
    });
}

// A stream is a leaf of the directory; a storage has a (possibly empty) child list.
bool IsStorage(GsfInput* in) {
    // libgsf reports a negative child count for a leaf, so zero children still means a storage.
    return GSF_IS_INFILE(in) && gsf_infile_num_children(GSF_INFILE(in)) >= 0;
}
} // namespace

// Owns one reference to a libgsf object: in is set for a document being read, out for one being
// built.
struct mdStorageFile::Node {
    GsfInput* in = nullptr;
    GsfOutput* out = nullptr;
    // The elements written into a storage being created: the writer cannot take a name back,
    // so a second element of a name already there is refused instead of written twice.
    std::set<std::string> written;
    ~Node() {
        if (out) {
            // An output has to be closed before its last reference goes, since closing is what
            // completes the element; one that is already closed is only released.
            if (!gsf_output_is_closed(out))
                gsf_output_close(out);
            g_object_unref(out);
        }
        if (in)
            g_object_unref(in);
    }
};

mdStorageFile::mdStorageFile() {
    InitGsfOnce();
}

mdStorageFile::~mdStorageFile() {
    Close();
}

void mdStorageFile::Init() {
    Close();
    readOnly_ = 0;
    last_ = kOk;
}

void mdStorageFile::SetReadOnly(int flag) {
    readOnly_ = flag != 0;
}

// Records the code and returns 0, so that a caller can fail with a single return statement.
int mdStorageFile::Fail(int code) {
    last_ = code;
    return 0;
}

// The limit counts characters, not bytes, so a Japanese name may take about three times as many
// bytes in UTF-8. The validity test comes first because g_utf8_strlen expects valid text.
bool mdStorageFile::NameOk(const std::string& name) {
    // The original converted names into a buffer of 256 wide characters.
    return !name.empty() && g_utf8_validate(name.data(), gssize(name.size()), nullptr) &&
           g_utf8_strlen(name.data(), gssize(name.size())) <= kMaxName;
}

// The result is borrowed and is gone after the storage is popped or the document closed; it is
// null when nothing is open.
mdStorageFile::Node* mdStorageFile::Current() const {
    if (!stack_.empty())
        return stack_.back().get();
    return root_.get();
}

// A non-null memory selects the block and path is then ignored. On failure the object is left with
// nothing open, because the former document is closed before anything is tried.
int mdStorageFile::OpenRoot(const std::vector<uint8_t>* memory, const std::string& path) {
    // Coming before memory is looked at, this also delivers the bytes of a document still being
    // built into that same block.
    Close();
    if (!readOnly_)
        return Fail(kNotSupported);
    GError* err = nullptr;
    GsfInput* src = nullptr;
    if (memory) {
        // FALSE keeps the ownership with the caller and nothing is copied, so the block must stay
        // alive and unchanged until Close.
        src = gsf_input_memory_new(memory->data(), gsf_off_t(memory->size()), FALSE);
    } else {
        struct stat st {};
        // Directories, devices and pipes are turned away here with the same code as a missing
        // file.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return Fail(kNotFound);
        src = gsf_input_stdio_new(path.c_str(), &err);
    }
    if (!src) {
        if (err)
            g_error_free(err);
        return Fail(kNotFound);
    }
    GsfInfile* ole = gsf_infile_msole_new(src, &err);
    // The infile holds its own reference to the source, so the local one is dropped whether or not
    // the opening worked.
    g_object_unref(src);
    if (!ole) {
        if (err)
            g_error_free(err);
        return Fail(kFailed);
    }
    root_ = std::make_unique<Node>();
    root_->in = GSF_INPUT(ole);
    writing_ = false;
    last_ = kOk;
    return 1;
}

int mdStorageFile::CreateRoot(std::vector<uint8_t>* memory, const std::string& path) {
    Close();
    // The read-only flag forbids creating a file but not a document in memory.
    if (readOnly_ && !memory)
        return Fail(kAccess);
    GError* err = nullptr;
    GsfOutput* sink = nullptr;
    if (memory) {
        sink = gsf_output_memory_new();
    } else {
        // Writes beside the target and renames into place when closed.
        sink = gsf_output_stdio_new(path.c_str(), &err);
    }
    if (!sink) {
        if (err)
            g_error_free(err);
        return Fail(kFailed);
    }
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    if (!ole) {
        g_object_unref(sink);
        return Fail(kFailed);
    }
    if (memory) {
        // The vector keeps its old content until Close and must outlive the open document.
        memoryTarget_ = memory;
        memoryOutput_ = sink; // kept until Close copies the bytes out
    } else {
        g_object_unref(sink);
    }
    root_ = std::make_unique<Node>();
    root_->out = GSF_OUTPUT(ole);
    writing_ = true;
    last_ = kOk;
    return 1;
}

int mdStorageFile::OpenDocFile(const std::string& path) {
    return OpenRoot(nullptr, path);
}

int mdStorageFile::CreateDocFile(const std::string& path) {
    return CreateRoot(nullptr, path);
}

int mdStorageFile::OpenOrCreateDocFile(const std::string& path, int create) {
    // Without the read-only flag this attempt fails at once and create alone decides. With the
    // flag set, a failed opening cannot be followed by a creation, since CreateRoot refuses a path
    // with kAccess.
    if (OpenDocFile(path))
        return 1;
    return create ? CreateDocFile(path) : 0;
}

int mdStorageFile::OpenOnMemory(const std::vector<uint8_t>& block) {
    return OpenRoot(&block, {});
}

int mdStorageFile::CreateOnMemory(std::vector<uint8_t>& block) {
    return CreateRoot(&block, {});
}

int mdStorageFile::OpenOrCreateOnMemory(std::vector<uint8_t>& block, int create) {
    if (OpenOnMemory(block))
        return 1;
    return create ? CreateOnMemory(block) : 0;
}

// The caller owns the returned reference and must release it or hand it to a Node. An element of
// the other kind counts as not found, and so does everything while a document is being built,
// since in is null then.
GsfInput* mdStorageFile::FindChild(const std::string& name, bool storage) const {
    Node* cur = Current();
    if (!cur || !cur->in)
        return nullptr;
    GsfInput* child = gsf_infile_child_by_name(GSF_INFILE(cur->in), name.c_str());
    if (child && IsStorage(child) != storage) {
        g_object_unref(child);
        return nullptr;
    }
    return child;
}

int mdStorageFile::OpenSubStorage(const std::string& name) {
    if (!Current())
        return Fail(kNoStorage);
    if (Depth() >= kMaxDepth)
        return Fail(kTooDeep);
    if (!NameOk(name))
        return Fail(kBadName);
    if (writing_)
        return Fail(kNotSupported); // a new file's storages are created, not reopened
    // The lookup comes before anything is released, so a failed call leaves the current storage
    // and the open stream as they were.
    GsfInput* child = FindChild(name, true);
    if (!child)
        return Fail(kNotFound);
    ReleaseStream();
    auto node = std::make_unique<Node>();
    node->in = child;
    stack_.push_back(std::move(node));
    last_ = kOk;
    return 1;
}

int mdStorageFile::CreateSubStorage(const std::string& name) {
    Node* cur = Current();
    if (!cur)
        return Fail(kNoStorage);
    if (Depth() >= kMaxDepth)
        return Fail(kTooDeep);
    if (!NameOk(name))
        return Fail(kBadName);
    if (!writing_)
        return Fail(kAccess);
    // The insertion is test and record in one: it fails when the key is already there. Streams and
    // storages share the set, so a stream cannot take the name of a storage beside it either.
    if (!cur->written.insert(NameKey(name)).second)
        return Fail(kExists);
    GsfOutput* child = gsf_outfile_new_child(GSF_OUTFILE(cur->out), name.c_str(), TRUE);
    if (!child)
        return Fail(kFailed);
    ReleaseStream();
    auto node = std::make_unique<Node>();
    node->out = child;
    stack_.push_back(std::move(node));
    last_ = kOk;
    return 1;
}

int mdStorageFile::OpenOrCreateSubStorage(const std::string& name, int create) {
    if (OpenSubStorage(name))
        return 1;
    // With create at 0 the code in last_ is the one from the failed opening.
    return create ? CreateSubStorage(name) : 0;
}

// A plain question: it answers 0 for a bad name, at the depth limit, with nothing open or during
// writing, and leaves last_ alone.
int mdStorageFile::SubStorageExists(const std::string& name) {
    if (Depth() >= kMaxDepth || !NameOk(name) || writing_)
        return 0;
    GsfInput* child = FindChild(name, true);
    if (child)
        g_object_unref(child);
    return child ? 1 : 0;
}

int mdStorageFile::DeleteElement(const std::string&) {
    return Fail(kNotSupported);
}

int mdStorageFile::PopStorage() {
    if (stack_.empty())
        return Fail(kNoStorage);
    ReleaseStream();
    // Destroying the node closes a storage being built, so its stream has to be released
    // beforehand. The root is not on the stack and stays open.
    stack_.pop_back();
    last_ = kOk;
    return 1;
}

int mdStorageFile::ReturnToRoot() {
    if (stack_.empty())
        return Fail(kNoStorage);
    ReleaseStream();
    // Popping one by one closes the innermost storage first, then its parents.
    while (!stack_.empty())
        stack_.pop_back();
    last_ = kOk;
    return 1;
}

int mdStorageFile::OpenStream(const std::string& name) {
    if (!Current())
        return Fail(kNoStorage);
    if (!NameOk(name))
        return Fail(kBadName);
    if (writing_)
        return Fail(kNotSupported);
    GsfInput* child = FindChild(name, false);
    if (!child)
        return Fail(kNotFound);
    ReleaseStream();
    stream_ = std::make_unique<Node>();
    stream_->in = child;
    last_ = kOk;
    return 1;
}

int mdStorageFile::CreateStream(const std::string& name) {
    Node* cur = Current();
    if (!cur)
        return Fail(kNoStorage);
    if (!NameOk(name))
        return Fail(kBadName);
    if (!writing_)
        return Fail(kAccess);
    if (!cur->written.insert(NameKey(name)).second)
        return Fail(kExists);
    // The previous stream is closed before the next is started, so streams are written one after
    // another.
    ReleaseStream();
    GsfOutput* child = gsf_outfile_new_child(GSF_OUTFILE(cur->out), name.c_str(), FALSE);
    if (!child)
        return Fail(kFailed);
    stream_ = std::make_unique<Node>();
    stream_->out = child;
    last_ = kOk;
    return 1;
}

int mdStorageFile::OpenOrCreateStream(const std::string& name, int create) {
    if (OpenStream(name))
        return 1;
    return create ? CreateStream(name) : 0;
}

int mdStorageFile::StreamExists(const std::string& name) {
    if (!NameOk(name) || writing_)
        return 0;
    GsfInput* child = FindChild(name, false);
    if (child)
        g_object_unref(child);
    return child ? 1 : 0;
}

// Gives the whole length whatever the read position, and -1 when no stream is open for reading,
// which includes one being written.
int64_t mdStorageFile::StreamSize() const {
    if (!stream_ || !stream_->in)
        return -1;
    return int64_t(gsf_input_size(stream_->in));
}

std::size_t mdStorageFile::ReadStream(void* data, std::size_t size) {
    if (!stream_ || !stream_->in || size == 0)
        return 0;
    const gsf_off_t left = gsf_input_remaining(stream_->in);
    if (left <= 0)
        return 0;
    // A request beyond the end is cut to what is left: asking for 16 bytes with 10 remaining reads
    // and returns 10. Callers must compare the result with what they asked for, as 0 stands for
    // the end, an error and no stream alike.
    if (gsf_off_t(size) > left)
        size = std::size_t(left);
    if (!gsf_input_read(stream_->in, size, static_cast<guint8*>(data)))
        return 0;
    return size;
}

int mdStorageFile::WriteStream(const void* data, std::size_t size) {
    if (!stream_ || !stream_->out)
        return Fail(kAccess);
    if (!gsf_output_write(stream_->out, size, static_cast<const guint8*>(data)))
        return Fail(kFailed);
    return 1;
}

void mdStorageFile::ReleaseStream() {
    stream_.reset();
}

// Returns 1 if a document was open, otherwise 0; calling it again does no harm. readOnly_ and
// last_ are kept, so the Close at the start of OpenRoot does not undo SetReadOnly.
int mdStorageFile::Close() {
    const bool had = root_ != nullptr;
    // Children close before their parents, as the writer needs.
    stream_.reset();
    while (!stack_.empty())
        stack_.pop_back();
    root_.reset();
    // This has to follow root_.reset(), because closing the root is what completes the document in
    // the sink; bytes copied earlier would lack its final parts.
    if (memoryOutput_) {
        auto* sink = static_cast<GsfOutput*>(memoryOutput_);
        if (!gsf_output_is_closed(sink))
            gsf_output_close(sink);
        const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
        const gsf_off_t n = gsf_output_size(sink);
        if (memoryTarget_ && bytes)
            memoryTarget_->assign(bytes, bytes + n);
        g_object_unref(sink);
        memoryOutput_ = nullptr;
        memoryTarget_ = nullptr;
    }
    writing_ = false;
    return had ? 1 : 0;
}

} // namespace dlgkit
