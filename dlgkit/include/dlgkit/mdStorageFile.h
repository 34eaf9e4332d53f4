// Compound files (the structured-storage format of floor-plan documents): opens one on disk or
// in a memory block, walks down into nested storages by name keeping the way back, and opens one
// stream at a time in the current storage.
//
// Reading goes through libgsf's OLE2 reader. Writing makes new compound files only (the create
// operations, over libgsf's OLE2 writer; a file on disk is written beside its target and renamed
// into place when it is closed): nothing in the suite changes an existing document in place, so
// opening an existing file read-write and DeleteElement answer 0.
//
// The wrapper owns every storage and stream it opens; they are released by PopStorage (the
// storage left), by opening another stream, and by Close. Names are UTF-8, at most 255 characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _GsfInput; // libgsf's input, kept out of this header

namespace dlgkit {

class mdStorageFile {
public:
    static constexpr int kMaxDepth = 100;
    static constexpr int kMaxName = 255;

    mdStorageFile();
    ~mdStorageFile();
    mdStorageFile(const mdStorageFile&) = delete;
    mdStorageFile& operator=(const mdStorageFile&) = delete;

    void Init();
    void SetReadOnly(int flag);
    int IsReadOnly() const { return readOnly_; }

    int OpenDocFile(const std::string& path);
    int CreateDocFile(const std::string& path);
    int OpenOrCreateDocFile(const std::string& path, int create);
    // The block stands for the global memory handle: opened read from; created into (its bytes
    // are the compound file once Close has run).
    int OpenOnMemory(const std::vector<uint8_t>& block);
    int CreateOnMemory(std::vector<uint8_t>& block);
    int OpenOrCreateOnMemory(std::vector<uint8_t>& block, int create);

    int OpenSubStorage(const std::string& name);
    int CreateSubStorage(const std::string& name);
    int OpenOrCreateSubStorage(const std::string& name, int create);
    int SubStorageExists(const std::string& name);
    int DeleteElement(const std::string& name);
    int PopStorage();
    int ReturnToRoot();
    int Depth() const { return static_cast<int>(stack_.size()); }

    int OpenStream(const std::string& name);
    int CreateStream(const std::string& name);
    int OpenOrCreateStream(const std::string& name, int create);
    int StreamExists(const std::string& name);

    // The current stream: its size (-1 without one), reads (bytes read, never past the stream's
    // end) and writes (created streams only).
    int64_t StreamSize() const;
    std::size_t ReadStream(void* data, std::size_t size);
    int WriteStream(const void* data, std::size_t size);
    void ReleaseStream();

    int Close();
    // The result of the last storage call: 0 success, else a negative code.
    int LastResult() const { return last_; }

private:
    struct Node;
    int Fail(int code);
    int OpenRoot(const std::vector<uint8_t>* memory, const std::string& path);
    int CreateRoot(std::vector<uint8_t>* memory, const std::string& path);
    bool NameOk(const std::string& name);
    Node* Current() const;
    // The child of that name and kind in the current storage (a new reference), or null.
    ::_GsfInput* FindChild(const std::string& name, bool storage) const;

    int readOnly_ = 0;
    int last_ = 0;
    bool writing_ = false;
    std::unique_ptr<Node> root_;
    std::vector<std::unique_ptr<Node>> stack_; // storages below the root, the current one last
    std::unique_ptr<Node> stream_;
    std::vector<uint8_t>* memoryTarget_ = nullptr;
    void* memoryOutput_ = nullptr; // the memory sink of a block being created
};

} // namespace dlgkit
