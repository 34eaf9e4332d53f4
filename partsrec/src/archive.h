// The record stream: one class that writes or reads, so that every Serialize is a single list of
// fields for both directions. Reading never goes past the bytes it was given: a read that would
// throws ArchiveError, which the buffer reader turns into its failure code.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

struct ArchiveError : std::runtime_error {
    ArchiveError() : std::runtime_error("record buffer damaged") {}
};

class CTRZArchive {
public:
    CTRZArchive() : storing_(true) { out_.reserve(1024); }
    CTRZArchive(const uint8_t* data, size_t size) : storing_(false), in_(data), size_(size) {}

    bool IsStoring() const { return storing_; }
    size_t Remaining() const { return size_ - pos_; }
    std::vector<uint8_t>& Output() { return out_; }

    template <class T> void Raw(T& v) {
        if (storing_) {
            const auto* p = reinterpret_cast<const uint8_t*>(&v);
            out_.insert(out_.end(), p, p + sizeof(T));
        } else {
            Need(sizeof(T));
            std::memcpy(&v, in_ + pos_, sizeof(T));
            pos_ += sizeof(T);
        }
    }
    void I32(int32_t& v) { Raw(v); }
    void U16(uint16_t& v) { Raw(v); }
    void U8(uint8_t& v) { Raw(v); }
    void F32(float& v) { Raw(v); }
    void F64(double& v) { Raw(v); }
    void Floats(float* v, int n) {
        for (int i = 0; i < n; ++i)
            F32(v[i]);
    }
    // n bytes into or out of `bytes`; reading sizes the vector to n once n is known to fit.
    void Bytes(std::vector<uint8_t>& bytes, size_t n);
    // Length-prefixed text: UTF-8 in memory, CP932 in the stream (the wide form is read too).
    void String(std::string& s);
    // Entry count (uint16, or 0xFFFF and uint32) and the key and value strings.
    void StringMap(std::vector<std::pair<std::string, std::string>>& entries);

    void Need(size_t n) const {
        if (n > Remaining())
            throw ArchiveError();
    }

private:
    void WriteLength(uint64_t n);
    uint64_t ReadLength();

    bool storing_;
    std::vector<uint8_t> out_;
    const uint8_t* in_ = nullptr;
    size_t size_ = 0, pos_ = 0;
};
