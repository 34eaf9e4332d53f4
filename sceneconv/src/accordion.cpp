/*
 * Deflates a file block by block into a gzip file and records the outcome as a code with a text.
 * Compress reads the source and hands each block to GzipWriter, which pumps it through zlib into
 * an AtomicFile. The output is committed only in Finish, once the source has been read to its end
 * without an error. Each return of Compress goes through the status handler, so the returned code
 * and the status text belong together.
 */
#include "accordion.h"

#include "tlos/atomic_file.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace Error {

int CStatusHandler::Set(int code, const std::string& detail, int line) {
    const char* prefix = "Error: unknown error status";
    switch (code) {
    case 0:
        prefix = "SUCCESS ";
        break;
    case -1:
        prefix = "Error: failed to read file ";
        break;
    case -2:
        prefix = "Error: failed on deflation. ";
        break;
    case -3:
    case -4:
        prefix = "Error: failed to open file ";
        break;
    case -5:
        prefix = "Error: no file name given. ";
        break;
    default:
        break;
    }
    text_ = prefix + detail;
    line_.clear();
    if (line >= 0) {
        line_ = "Line: " + std::to_string(line);
        text_ += line_;
    }
    return code;
}

} // namespace Error

namespace Accordion {

namespace {

// A gzip stream with a 10-byte header (no name, time 0, system byte 11) over an atomic file.
class GzipWriter {
public:
    explicit GzipWriter(const std::string& path) : file_(path) {
        // 15 is the largest window, and the added 16 makes zlib write a gzip header and trailer
        // instead of its own.
        if (deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK)
            return;
        header_.os = 11;
        header_.time = 0;
        // zlib keeps the pointer and reads the header when deflate first runs, so header_ has to
        // be a member and be set before any data.
        ready_ = deflateSetHeader(&z_, &header_) == Z_OK && file_.ok();
    }
    ~GzipWriter() { deflateEnd(&z_); }
    bool ok() const { return ready_; }
    bool Write(const char* data, std::size_t n) { return Pump(data, n, Z_NO_FLUSH); }
    bool Finish() { return Pump(nullptr, 0, Z_FINISH) && file_.Commit(); }

private:
    bool Pump(const char* data, std::size_t n, int flush) {
        if (!ready_)
            return false;
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z_.avail_in = static_cast<uInt>(n);
        unsigned char out[16384];
        int rc = Z_OK;
        // A full output buffer may mean more is pending, so the loop goes on until a round leaves
        // space; a finish also waits for Z_STREAM_END.
        do {
            z_.next_out = out;
            z_.avail_out = sizeof out;
            rc = deflate(&z_, flush);
            // Z_BUF_ERROR is no failure: a round with nothing left to do returns it, produces 0
            // bytes and ends the loop.
            if (rc == Z_STREAM_ERROR)
                return false;
            const std::size_t produced = sizeof out - z_.avail_out;
            if (produced && !file_.Write(out, produced))
                return false;
        } while (z_.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        return true;
    }

    platform::AtomicFile file_;
    z_stream z_{};
    gz_header header_{};
    bool ready_ = false;
};

} // namespace

int CAccordion::Compress(const std::string& sourcePath) {
    if (sourcePath.empty())
        return status_.Set(-5, "", -1);
    sourceName_ = sourcePath;
    const std::size_t gz = sourcePath.find(".gz");
    outputName_ = gz == std::string::npos ? sourcePath + ".gz" : sourcePath.substr(0, gz);
    processed_ = 0;
    GzipWriter out(outputName_);
    if (!out.ok())
        return status_.Set(-5, outputName_, -1);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(sourcePath.c_str(), "rb"),
                                                       &std::fclose);
    if (!in)
        return status_.Set(-5, sourcePath, -1);
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize_));
    for (;;) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (n > 0 && !out.Write(buffer.data(), n)) {
            message_ = "Bytes processed: " + std::to_string(processed_);
            return status_.Set(-2, message_, -1);
        }
        processed_ += static_cast<int>(n);
        // A short read means the end or an error, which ferror tells apart below. With 1024-byte
        // blocks, 2500 bytes arrive as 1024, 1024 and 452; for 2048 bytes a third read returns 0
        // and writes nothing.
        if (n < buffer.size())
            break;
    }
    if (std::ferror(in.get())) {
        message_ = "Bytes processed: " + std::to_string(processed_);
        return status_.Set(-5, message_, -1);
    }
    if (!out.Finish()) {
        message_ = "Bytes processed: " + std::to_string(processed_);
        return status_.Set(-2, message_, -1);
    }
    return status_.Set(0, "", -1);
}

} // namespace Accordion
