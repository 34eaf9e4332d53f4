// The document base that holds its file: the file a document was opened from or last saved to
// stays open with writing denied to every other opener (an advisory lock every instance of the
// program takes), so a second instance opens it read-only and cannot save over it. Saving
// writes a temporary "$YB" file in the target's folder, which then replaces the target and is
// held in its turn; the held file is never written in place.
#pragma once

#include <memory>
#include <string>

namespace classlib {
class CArchive;
}

namespace polyplug::app {

// An open document file. Holding it for writing takes the write lock that denies other
// writers; holding it for reading takes no lock.
class SharedFile {
public:
    enum Mode { HoldForWriting = 0x22, HoldForReading = 0x40, CreateAndHold = 0x1022 };
    // Why an open failed, in the class library's file-exception causes.
    enum Cause { None = 0, Generic = 1, FileNotFound = 2, AccessDenied = 5, SharingViolation = 11 };

    static std::unique_ptr<SharedFile> Open(const std::string& path, Mode mode, Cause& cause);
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    const std::string& Path() const { return path_; }
    bool ReadAll(std::string& out);
    // Replaces the whole content (the temporary file of a save).
    bool WriteAll(const std::string& data);
    void Close();

private:
    SharedFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_ = -1;
};

class CSharedDoc {
public:
    static constexpr const char* kReadOnlySuffix = " [読み取り専用]";

    CSharedDoc() = default;
    virtual ~CSharedDoc();
    CSharedDoc(const CSharedDoc&) = delete;
    CSharedDoc& operator=(const CSharedDoc&) = delete;

    // The document's own archive form, both directions.
    virtual void Serialize(classlib::CArchive& ar) = 0;

    std::unique_ptr<SharedFile> OpenSharedFile(const std::string& path, int& readOnly,
                                               bool create);
    bool CheckSaveTarget(const std::string& path, int& existed);
    void CloseSharedFile();

    virtual void SetTitle(const std::string& title);
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path);
    virtual void OnCloseDocument();
    virtual bool DoFileSave();
    // No name: the save-as dialog asks, proposing the path or the title.
    virtual bool DoSave(const std::string* name, bool replace);

    const std::string& GetTitle() const { return title_; }
    const std::string& GetPathName() const { return pathName_; }
    void SetPathName(const std::string& path);
    bool IsReadOnly() const { return readOnly_ != 0; }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    const SharedFile* HeldFile() const { return held_.get(); }

protected:
    // The title of a new document and the filter extension of the save dialog.
    virtual std::string DefaultTitle() const { return "無題"; }
    virtual std::string FilterExtension() const { return ".b3d"; }
    // The message-box title.
    virtual std::string BoxTitle() const { return ""; }
    // The class library's read step: the whole file through Serialize; false (reported) on damage.
    bool ReadFromHeld();

private:
    std::unique_ptr<SharedFile> held_;
    int readOnly_ = 0;
    std::string savedTitle_;
    std::string title_;
    std::string pathName_;
    bool saving_ = false;
    bool modified_ = false;
};

} // namespace polyplug::app
