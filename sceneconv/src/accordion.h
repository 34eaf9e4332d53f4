// Compression of the scene file into the gzip file that the upload sends, and the status record of
// each step for the (inactive) debug trace.
#pragma once

#include <string>

namespace Error {

class CStatusHandler {
public:
    // Composes the status text (prefix of the code, detail, "Line: n" for n >= 0); returns code.
    int Set(int code, const std::string& detail, int line);
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::string line_;
};

} // namespace Error

namespace Accordion {

class CAccordion {
public:
    explicit CAccordion(int bufferSize = 1024) : bufferSize_(bufferSize > 0 ? bufferSize : 1024) {}
    // 0, -2 (a block could not be written) or -5 (no name, or a file could not be opened or read).
    int Compress(const std::string& sourcePath);
    const std::string& outputName() const { return outputName_; }
    const Error::CStatusHandler& status() const { return status_; }

private:
    Error::CStatusHandler status_;
    std::string outputName_;
    std::string sourceName_;
    int bufferSize_;
    int processed_ = 0;
    std::string message_;
};

} // namespace Accordion
